// A touch screen's events between frames become the first finger's phases,
// one per frame, in order, at the pixel each change happened, with y up.
#include "frontends/common/TouchPointerMapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tintrove {
namespace {

using Step = std::function<void(TouchPointerMapper&)>;

// What one frame should report; the position counts only when there is a phase.
struct Expected {
    std::optional<PointerPhase> Phase; // none: no touch this frame
    Vec2 Position;
};

// Start, Move, End and Cancel each wrap one event for later. Finger and position are captured by
// value, so the step can run after the call that made it has returned.
Step Start(int32_t finger, float x, float y) {
    return [=](TouchPointerMapper& m) { m.OnStart(finger, {x, y}); };
}
Step Move(int32_t finger, float x, float y) {
    return [=](TouchPointerMapper& m) { m.OnMove(finger, {x, y}); };
}
Step End(int32_t finger, float x, float y) {
    return [=](TouchPointerMapper& m) { m.OnEnd(finger, {x, y}); };
}
Step Cancel(int32_t finger, float x, float y) {
    return [=](TouchPointerMapper& m) { m.OnCancel(finger, {x, y}); };
}
// Puts several events into one frame, in the order given.
Step All(std::vector<Step> steps) {
    return [steps](TouchPointerMapper& m) {
        for (const Step& step : steps) {
            step(m);
        }
    };
}
// No events arrive, but the frame is still read, so phases waiting from earlier frames can come
// out.
const Step Idle = [](TouchPointerMapper&) {};

// Follows one finger at a time and delivers one phase per read. Start, End and a second finger's
// Start in a single frame take three reads: Began, Ended, then Began for the new finger. A waiting
// move takes a frame of its own as Moved, unless the finger also lifts: then only Ended follows,
// at the last position. A finger that lands while another is followed is dropped for good, so its
// own moves and end change nothing.
TEST(TouchPointerMapperTest, TheFirstFingerOnePhasePerFrameInTheOrderTheyHappened) {
    using P = PointerPhase;
    struct Case {
        const char* Name;
        std::vector<Step> Frames; // events before each frame is read
        std::vector<Expected> Want;
    };
    const Case cases[] = {
        {"drag over frames",
         {Start(1, 10, 90), Move(1, 30, 90), Idle, End(1, 40, 90), Idle},
         {{P::Began, {10, 10}},
          {P::Moved, {30, 10}},
          {P::Stationary, {30, 10}},
          {P::Ended, {40, 10}},
          {std::nullopt, {}}}},
        {"tap inside one frame",
         {All({Start(1, 50, 50), Move(1, 60, 50), End(1, 60, 50)}), Idle, Idle},
         {{P::Began, {50, 50}}, {P::Ended, {60, 50}}, {std::nullopt, {}}}},
        {"moves made before the press is delivered show in the next frame",
         {All({Start(1, 50, 50), Move(1, 70, 50)}), Idle},
         {{P::Began, {50, 50}}, {P::Moved, {70, 50}}}},
        {"a second finger is ignored to its end",
         {Start(1, 10, 90), All({Start(2, 90, 10), Move(2, 80, 10)}), Move(1, 20, 90),
          End(2, 80, 10), End(1, 20, 90)},
         {{P::Began, {10, 10}},
          {P::Stationary, {10, 10}},
          {P::Moved, {20, 10}},
          {P::Stationary, {20, 10}},
          {P::Ended, {20, 10}}}},
        {"a finger that lands once the first has lifted is followed",
         {All({Start(1, 10, 90), End(1, 10, 90), Start(2, 50, 50)}), Idle, Idle},
         {{P::Began, {10, 10}}, {P::Ended, {10, 10}}, {P::Began, {50, 50}}}},
        {"a cancelled touch ends as cancelled",
         {Start(1, 10, 90), Cancel(1, 15, 90), Idle},
         {{P::Began, {10, 10}}, {P::Canceled, {15, 10}}, {std::nullopt, {}}}},
        {"the page losing its touches cancels the finger",
         {Start(1, 10, 90), [](TouchPointerMapper& m) { m.OnLost(); }, Idle},
         {{P::Began, {10, 10}}, {P::Canceled, {10, 10}}, {std::nullopt, {}}}},
        {"the end of a finger never followed does nothing",
         {End(7, 10, 10), Move(7, 20, 20)},
         {{std::nullopt, {}}, {std::nullopt, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TouchPointerMapper mapper;
        // With equal sizes the scale is 1 and y is only flipped, so a touch at y 90 is reported at
        // 100 - 90 = 10.
        mapper.SetSizes({100, 100}, {100, 100});
        for (size_t frame = 0; frame < c.Want.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame < c.Frames.size()) {
                c.Frames[frame](mapper);
            }
            // Has to be read before NextFrame, which hands out the phase: in the frame that
            // reports Ended or Canceled the mapper must still count as active, and in the one
            // after it no longer.
            const bool active = mapper.IsActive();
            const PointerInput input = mapper.NextFrame();
            // Checked in each frame, with or without a touch.
            EXPECT_FALSE(input.IsDevelopmentHost);
            const Expected& want = c.Want[frame];
            EXPECT_EQ(active, want.Phase.has_value());
            // Fatal, unlike the checks around it, because the lines below index the first touch.
            ASSERT_EQ(input.Touches.size(), want.Phase ? 1u : 0u);
            if (want.Phase) {
                EXPECT_EQ(input.Touches[0].Phase, *want.Phase);
                EXPECT_FLOAT_EQ(input.Touches[0].Position.x, want.Position.x);
                EXPECT_FLOAT_EQ(input.Touches[0].Position.y, want.Position.y);
            }
        }
    }
}

// Both axes scale by 3 (1170 / 390 and 2532 / 844), so x 100 becomes 300 and the top edge, y 0,
// becomes the full height of 2532.
TEST(TouchPointerMapperTest, CssPixelsOfAScaledCanvasBecomeDevicePixelsWithYUp) {
    TouchPointerMapper mapper;
    mapper.SetSizes({390, 844}, {1170, 2532});
    // Finger number 0 is a finger like the others, not a mark for none.
    mapper.OnStart(0, {100, 0});
    // With at(), a missing touch throws and fails the test instead of reading past the end.
    const Vec2 at = mapper.NextFrame().Touches.at(0).Position;
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, 2532.0f);
}

} // namespace
} // namespace tintrove
