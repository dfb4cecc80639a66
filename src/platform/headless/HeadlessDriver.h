// Runs a scene without a window: a fixed number of frames of a chosen delta,
// with the pointer state a test or tool supplies. Tests, `tintrove replay` and
// the level tools drive the same game a player runs through this.
#pragma once

#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace tintrove {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Scene& scene, float delta = 1.0f / 60.0f)
        : DrivenScene(scene), Delta(delta) {}

    float GetDelta() const { return Delta; }
    void SetDelta(float delta) { Delta = delta; }

    // Runs after every frame, where a front end would present it: a run that
    // plays sound keeps pace with the clock here.
    void SetAfterFrame(std::function<void()> afterFrame) { AfterFrame = std::move(afterFrame); }

    // How many slices of the scene's background work run before each frame,
    // as a front end without threads runs them; a fixed count, so a run does
    // the same work in the same frames on any machine. None unless set: the
    // answers of such work then never come, as on a machine far too slow.
    int32_t GetBackgroundSlicesPerFrame() const { return BackgroundSlices; }
    void SetBackgroundSlicesPerFrame(int32_t slices) { BackgroundSlices = slices; }

    // One frame with this pointer state.
    void RunFrame(const PointerInput& input) {
        if (BackgroundSlices > 0) {
            DrivenScene.GetSlicedWork().RunSlices(BackgroundSlices);
        }
        DrivenScene.RunFrame(input, Delta);
        if (AfterFrame) {
            AfterFrame();
        }
    }
    // `count` frames with no pointer activity.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(PointerInput{});
        }
    }
    // As many frames as it takes for `seconds` of real time to pass.
    void RunSeconds(float seconds);

private:
    Scene& DrivenScene;
    float Delta;
    int32_t BackgroundSlices = 0;
    std::function<void()> AfterFrame;
};

} // namespace tintrove
