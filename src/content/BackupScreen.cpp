// Builds the Backup screen's title, notice, copy and paste buttons and way back.
#include "content/BackupScreen.h"

#include "content/GameScene.h"
#include "content/ScreenParts.h"
#include "core/LevelsManager.h"
#include "flow/ProgressBackupUIManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/OrientedRect.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIFlowGraph.h"
#include "platform/ui/UIRect.h"
#include "progress/AllStarsManager.h"

namespace tintrove {

// Lays out the Backup screen and leaves its work to a ProgressBackupUIManager on the screen's own
// node. The manager takes the levels and stars managers from the hub, so both belong there before
// this runs. The label built here becomes its NoticeText, the buttons pass their presses to it,
// and the way back sends the graph to the menu.
SceneNode& BuildBackupScreen(SceneNode& canvas, RefGOManager& hub, UIFlowGraph& graph) {
    SceneNode& screen = ScreenParts::PageScreen(canvas, "Backup", "Backup",
                                                [&graph] { graph.GoTo(FlowNodes::MainMenu); });
    ProgressBackupUIManager& backup = screen.AddComponent<ProgressBackupUIManager>();
    backup.LevelsMgr = hub.LevelsMgr;
    backup.AllStarsMgr = hub.AllStarsMgr;

    backup.NoticeText = &ScreenParts::Label(screen, "Notice", {0.5f, 0.66f}, {0.0f, 0.0f},
                                            ProgressBackupUIManager::IntroText, 48.0f);
    backup.NoticeText->GetNode().GetComponent<UIRect>()->SizeDelta = {920.0f, 360.0f};
    // The words on the left and the buttons on the right on a landscape screen.
    ScreenParts::Landscape(backup.NoticeText->GetNode(), {0.3f, 0.45f}, {}, {860.0f, 600.0f});
    // The click handlers ask this reference at each press and do nothing when it gives null.
    Ref<ProgressBackupUIManager> backupRef = &backup;
    Button& copy = ScreenParts::PlainButton(screen, "Copy", {0.5f, 0.42f}, {0.0f, 0.0f},
                                            {560.0f, 160.0f}, "Copy code");
    copy.AddOnClick([backupRef] {
        if (ProgressBackupUIManager* target = backupRef.Get()) {
            target->OnCopyButtonPressed();
        }
    });
    ScreenParts::Landscape(copy.GetNode(), {0.75f, 0.45f}, {0.0f, 120.0f}, {560.0f, 160.0f});
    // Both buttons are 160 high and share an anchor, so 220 between them leaves a gap of 60; on a
    // landscape screen they stand at 120 and -120, which leaves 80.
    Button& paste = ScreenParts::PlainButton(screen, "Paste", {0.5f, 0.42f}, {0.0f, -220.0f},
                                             {560.0f, 160.0f}, "Paste code");
    paste.AddOnClick([backupRef] {
        if (ProgressBackupUIManager* target = backupRef.Get()) {
            target->OnPasteButtonPressed();
        }
    });
    ScreenParts::Landscape(paste.GetNode(), {0.75f, 0.45f}, {0.0f, -120.0f}, {560.0f, 160.0f});
    return screen;
}

} // namespace tintrove
