// The mouse's events between frames become one button change per frame, in
// order, at the pixel the change happened, with y up and high-DPI scaling.
#include "frontends/common/MousePointerMapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// What one NextFrame call reports. In the frame of a press Down and Held are both true; in the
// frame of a release Held is already false.
struct Expected {
    bool Down;
    bool Held;
    bool Up;
    Vec2 Position;
};

// Each case feeds a frame's events and then reads that frame once. A click inside one frame is
// spread over two: the press comes out at (50, 50) where it happened, the release one frame later
// at (60, 50), though no event arrived in between.
TEST(MousePointerMapperTest, OneButtonChangePerFrameInTheOrderTheyHappened) {
    struct Case {
        const char* Name;
        // Events of each frame, before that frame is read.
        std::vector<std::function<void(MousePointerMapper&)>> Frames;
        std::vector<Expected> Want;
    };
    auto move = [](float x, float y) {
        return [x, y](MousePointerMapper& m) { m.OnMove({x, y}); };
    };
    auto press = [](MousePointerMapper& m) { m.OnButton(true); };
    auto release = [](MousePointerMapper& m) { m.OnButton(false); };
    // Joins several events into one frame. The steps are captured by value, because the returned
    // function outlives the argument.
    auto all = [](std::vector<std::function<void(MousePointerMapper&)>> steps) {
        return [steps](MousePointerMapper& m) {
            for (const auto& step : steps) {
                step(m);
            }
        };
    };
    // A frame without events is still read, which is how a change held back from an earlier frame
    // comes out.
    auto idle = [](MousePointerMapper&) {};
    const Case cases[] = {
        {"drag over frames",
         {all({move(10, 90), press}), move(30, 90), release},
         {{true, true, false, {10, 10}},
          {false, true, false, {30, 10}},
          {false, false, true, {30, 10}}}},
        {"click inside one frame",
         {all({move(50, 50), press, move(60, 50), release}), idle, idle},
         {{true, true, false, {50, 50}},
          {false, false, true, {60, 50}},
          {false, false, false, {60, 50}}}},
        {"repeated press is one press",
         {all({press, press}), release},
         {{true, true, false, {0, 0}}, {false, false, true, {0, 0}}}},
        {"release with no press does nothing", {release}, {{false, false, false, {0, 0}}}},
        {"focus lost lets go",
         {press, [](MousePointerMapper& m) { m.OnLost(); }},
         {{true, true, false, {0, 0}}, {false, false, true, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new mapper for each case, so no button state or position leaks into the next.
        MousePointerMapper mapper;
        // Equal sizes give a scale of 1 and leave only the flip: y 90 becomes 100 - 90 = 10.
        // Before the first move the position is (0, 0), not a flipped (0, 100).
        mapper.SetSizes({100, 100}, {100, 100});
        for (size_t frame = 0; frame < c.Want.size(); ++frame) {
            // Want sets the number of frames; where Frames is shorter, the rest count as idle.
            if (frame < c.Frames.size()) {
                c.Frames[frame](mapper);
            }
            const PointerInput input = mapper.NextFrame();
            const Expected& want = c.Want[frame];
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(input.MouseButtonDown, want.Down);
            EXPECT_EQ(input.MouseButtonHeld, want.Held);
            EXPECT_EQ(input.MouseButtonUp, want.Up);
            EXPECT_FLOAT_EQ(input.MousePosition.x, want.Position.x);
            EXPECT_FLOAT_EQ(input.MousePosition.y, want.Position.y);
        }
    }
}

// The framebuffer has twice the window's size on both axes, so x 100 becomes 200.
TEST(MousePointerMapperTest, HighDpiWindowsMapToFramebufferPixels) {
    MousePointerMapper mapper;
    mapper.SetSizes({540, 960}, {1080, 1920});
    mapper.OnMove({100, 0});
    EXPECT_FLOAT_EQ(mapper.NextFrame().MousePosition.x, 200.0f);
    // The window's bottom edge: 960 scales to 1920, and 1920 - 1920 = 0.
    mapper.OnMove({0, 960});
    EXPECT_FLOAT_EQ(mapper.NextFrame().MousePosition.y, 0.0f);
    // A window shrunk to nothing still maps without dividing by zero.
    mapper.SetSizes({0, 0}, {0, 0});
    // A plain ratio of the sizes would be 0 / 0, a NaN, which the check below refuses.
    mapper.OnMove({5, 5});
    EXPECT_TRUE(std::isfinite(mapper.NextFrame().MousePosition.x));
}

} // namespace
} // namespace tintrove
