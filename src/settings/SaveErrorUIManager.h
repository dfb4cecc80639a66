// What the player sees when progress cannot be saved: a small notice with the
// reason, said once when saving starts to fail and shown for a few seconds;
// said again only after saving has worked in between, or for a new reason.
// The game plays on either way.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIElements.h"

#include <string>

namespace tintrove {

class SaveErrorUIManager : public Component {
public:
    // How long the notice stays, in real seconds.
    static constexpr double NoticeSeconds = 8.0;

    // The notice's node, its title and the text that gives the reason under it.
    Ref<SceneNode> NoticeGO;
    Ref<TextLabel> TitleText;
    Ref<TextLabel> ReasonText;

    // The titles for a change that stayed in memory, and for one the file
    // holds although its flush to the disk failed.
    static constexpr const char* NotSavedTitle =
        "Progress cannot be saved; it is kept until the game closes";
    static constexpr const char* NotSafeTitle =
        "Progress is saved, but the disk did not confirm it";

protected:
    void OnUpdate() override;

private:
    void SetShown(bool shown) const;

    // The store's error as last seen; empty while saves succeed.
    std::string SeenError;
    double HideAt = 0.0;
};

} // namespace tintrove
