// Builds the Backup screen's title, notice, copy and paste buttons and way back.
#include "content/BackupScreen.h"

#include "content/GameScene.h"
#include "content/ScreenParts.h"
#include "core/LevelsManager.h"
#include "flow/ProgressBackupUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"
#include "progress/AllStarsManager.h"
#include "scene/SafeAreaUIAdjust.h"

namespace tintrove {

SceneNode& BuildBackupScreen(SceneNode& canvas, RefGOManager& hub, UIFlowGraph& graph) {
    SceneNode& screen = ScreenParts::FullPanel(canvas, "Backup");
    UIImage& backdrop = screen.AddComponent<UIImage>();
    backdrop.Color = {0.96f, 0.95f, 0.93f, 1.0f};
    ProgressBackupUIManager& backup = screen.AddComponent<ProgressBackupUIManager>();
    backup.LevelsMgr = hub.LevelsMgr;
    backup.AllStarsMgr = hub.AllStarsMgr;

    TextLabel& title =
        ScreenParts::Label(screen, "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, "Backup", 96.0f);
    title.GetNode().GetComponent<UIRect>()->SizeDelta.x = 440.0f;
    title.GetNode().AddComponent<SafeAreaUIAdjust>();
    Button& back = ScreenParts::PlainButton(screen, "Back", {0.0f, 1.0f}, {130.0f, -170.0f},
                                            {200.0f, 130.0f}, "Back");
    back.GetNode().AddComponent<SafeAreaUIAdjust>();
    back.AddOnClick([&graph] { graph.GoTo(FlowNodes::MainMenu); });

    backup.NoticeText = &ScreenParts::Label(screen, "Notice", {0.5f, 0.66f}, {0.0f, 0.0f},
                                            ProgressBackupUIManager::IntroText, 48.0f);
    backup.NoticeText->GetNode().GetComponent<UIRect>()->SizeDelta = {920.0f, 360.0f};
    Ref<ProgressBackupUIManager> backupRef = &backup;
    ScreenParts::PlainButton(screen, "Copy", {0.5f, 0.42f}, {0.0f, 0.0f}, {560.0f, 160.0f},
                             "Copy code")
        .AddOnClick([backupRef] {
            if (ProgressBackupUIManager* target = backupRef.Get()) {
                target->OnCopyButtonPressed();
            }
        });
    ScreenParts::PlainButton(screen, "Paste", {0.5f, 0.42f}, {0.0f, -220.0f}, {560.0f, 160.0f},
                             "Paste code")
        .AddOnClick([backupRef] {
            if (ProgressBackupUIManager* target = backupRef.Get()) {
                target->OnPasteButtonPressed();
            }
        });
    return screen;
}

} // namespace tintrove
