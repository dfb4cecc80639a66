// The Backup screen's two buttons: one hands the player their progress as a
// code to keep (the clipboard, or the page's copy box), the other merges a
// code they paste, never lowering anything, and says what it did or why the
// code was refused.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <string>

namespace tintrove {

class AllStarsManager;
class LevelsManager;

class ProgressBackupUIManager : public Component {
public:
    Ref<LevelsManager> LevelsMgr;
    Ref<AllStarsManager> AllStarsMgr;
    Ref<TextLabel> NoticeText;

    static constexpr const char* IntroText =
        "Keep a code of your progress somewhere safe: a browser may clear what it keeps.";

    void OnCopyButtonPressed();
    void OnPasteButtonPressed();
    const std::string& GetNotice() const { return Notice; }

protected:
    void OnEnabled() override { ShowNotice(IntroText); }

private:
    void ShowNotice(std::string text);

    std::string Notice;
};

} // namespace tintrove
