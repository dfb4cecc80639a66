// The ads simulator's visible placeholders: shows the banner node while the
// service holds a banner and the interstitial node while one is open. Its
// close control hands the close back to the service, which then raises the
// completed event a real network would. With no fill nothing ever shows.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

namespace tintrove {

class AdsPlaceholderView : public Component {
public:
    Ref<SceneNode> Banner;
    Ref<SceneNode> Interstitial;

    // The interstitial's close control.
    void CloseInterstitial();

protected:
    void OnStarted() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();
};

} // namespace tintrove
