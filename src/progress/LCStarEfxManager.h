// One lit star of the level-complete screen: after its turn comes it shrinks
// from large onto its place while fading in, then lands with a sound and
// releases the coins it is worth this time.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace tintrove {

class RefGOManager;

class LCStarEfxManager : public Component {
public:
    // The star's animator, when it has one, plays this clip as the star lands.
    static constexpr const char* LandClip = "Land";

    Ref<RefGOManager> RGOM;
    // 1, 2 or 3 in screen order (scene value).
    int32_t StarNumber = 1;
    Ref<Camera> MainCamera;
    float Delay = 0.0f;
    float Duration = 0.5f;
    // Clock time of StartEfx; -1 while idle.
    float StartTime = -1.0f;
    Vec3 BeginScale{4.0f, 4.0f, 4.0f};
    Vec3 DesiredScale{1.0f, 1.0f, 1.0f};

    // The star becomes fully transparent, its colour otherwise kept.
    void PrepareForLevelComplete();
    void StartEfx();

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void SetAlpha(float alpha) const;
    void Land();
};

} // namespace tintrove
