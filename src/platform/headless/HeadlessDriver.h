// Runs a scene without a window: a fixed number of frames of a chosen delta,
// with the pointer state a test or tool supplies. Tests, `tintrove replay` and
// the level tools drive the same game a player runs through this.
#pragma once

#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"

namespace tintrove {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Scene& scene, float delta = 1.0f / 60.0f)
        : DrivenScene(scene), Delta(delta) {}

    float GetDelta() const { return Delta; }
    void SetDelta(float delta) { Delta = delta; }

    // One frame with this pointer state.
    void RunFrame(const PointerInput& input) { DrivenScene.RunFrame(input, Delta); }
    // `count` frames with no pointer activity.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            DrivenScene.RunFrame(PointerInput{}, Delta);
        }
    }
    // As many frames as it takes for `seconds` of real time to pass.
    void RunSeconds(float seconds);

private:
    Scene& DrivenScene;
    float Delta;
};

} // namespace tintrove
