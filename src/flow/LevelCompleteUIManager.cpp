// Rates the moves and flies the confetti: every piece is launched up and
// inward from its corner, slowed by the air, pulled down, and turns as it
// falls (its width swings), fading out before the burst ends.
#include "flow/LevelCompleteUIManager.h"

#include "board/RingsGridManager.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintrove {

namespace {

// Canvas units and seconds.
constexpr float Gravity = 2600.0f;
// The air holds a falling piece far more than a rising one: paper flutters
// down once its throw is spent.
constexpr float RiseDrag = 0.8f;
// Gravity over drag gives the speed a fall settles at: 2600 / 3.5 is about 743 units a second,
// where the rising drag would allow 3250.
constexpr float FallDrag = 3.5f;
// A sideways speed, not a distance. OnUpdate swings it at 2.5 radians a second, so a piece drifts
// about 90 / 2.5 = 36 units either side of its path.
constexpr float Sway = 90.0f;
constexpr float LaunchSpeedLow = 3000.0f;
constexpr float LaunchSpeedHigh = 4200.0f;
// From the horizontal, leaning inward over the screen.
constexpr float LaunchAngleLow = 62.0f;
constexpr float LaunchAngleHigh = 84.0f;
// The longest wait before a piece leaves its corner, so the burst does not go up as one block.
constexpr float LaunchSpread = 0.35f;
constexpr float FadeLength = 0.6f;
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A small random source of the burst's own, so that the confetti never draws
// from the scene's random numbers that the board's effects are replayed with.
class BurstRandom {
public:
    // A xorshift state of zero would stay zero for good; the 1 added keeps a seed of 0 from giving
    // it. Equal seeds give equal sequences.
    explicit BurstRandom(uint32_t seed) : State(seed * 2654435761u + 1u) {}
    float Next01() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // 24 bits are as many as a float holds exactly, so the result runs evenly from 0 to 1,
        // both ends included.
        return static_cast<float>(State & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }
    float Range(float low, float high) { return low + (high - low) * Next01(); }

private:
    uint32_t State;
};

} // namespace

std::string LevelCompleteUIManager::RateMoves(int32_t moves, int32_t best) {
    // ShowResult passes 0 when there is no levels manager, which leaves the rating blank rather
    // than calling any count a best.
    if (best <= 0) {
        return {};
    }
    if (moves <= best) {
        return "Best!";
    }
    return std::to_string(moves - best) + " over best";
}

std::string LevelCompleteUIManager::CountMoves(int32_t moves, int32_t best) {
    std::string text = std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (best > 0) {
        // The two escapes are the UTF-8 bytes of a middle dot. The space after them must stay: a
        // "b" right behind would be read as another hex digit.
        text += " \xC2\xB7 best " + std::to_string(best);
    }
    return text;
}

float LevelCompleteUIManager::Now() const {
    return static_cast<float>(GetScene().GetClock().GetTime());
}

void LevelCompleteUIManager::OnEnabled() {
    ShowResult();
}

std::vector<ColorRGBA> LevelCompleteUIManager::GetLevelColors() const {
    std::vector<ColorRGBA> colours;
    const RefGOManager* hub = RGOM.Get();
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    if (const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr) {
        std::vector<uint32_t> seen;
        for (const std::vector<uint32_t>& column : level->EndGridData) {
            for (const uint32_t packed : column) {
                // A packed value of 0 adds no colour. The search keeps the colours in the order
                // they are first met, column by column, so a level's list comes out the same each
                // time.
                if (packed != 0 && std::find(seen.begin(), seen.end(), packed) == seen.end()) {
                    seen.push_back(packed);
                    colours.push_back(Types::ConvertUIntToColor32(packed).ToColor());
                }
            }
        }
    }
    // ShowResult takes a remainder by the number of colours, so the list must never be empty.
    if (colours.empty()) {
        colours.push_back({1.0f, 0.78f, 0.2f, 1.0f});
    }
    return colours;
}

void LevelCompleteUIManager::ShowResult() {
    const RefGOManager* hub = RGOM.Get();
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    const RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    const int32_t moves = board != nullptr ? board->GetCurStepCount() : 0;
    const int32_t best = levels != nullptr ? levels->GetCurBestStepsCount() : 0;
    if (TextLabel* rating = RatingText.Get()) {
        // The stars build rates with its stars.
        rating->Text = Constants::EnableStarsSystem ? std::string() : RateMoves(moves, best);
    }
    if (TextLabel* count = MovesText.Get()) {
        count->Text = CountMoves(moves, best);
    }

    const std::vector<ColorRGBA> colours = GetLevelColors();
    const int32_t levelIdx = levels != nullptr ? levels->GetCurLevelIdx() : 0;
    // Seeded by the level, so a level flies the same burst every time. The draws below share one
    // sequence: adding, dropping or reordering one changes the pieces that follow.
    BurstRandom random(static_cast<uint32_t>(levelIdx) + 7u);
    Flights.clear();
    for (size_t i = 0; i < ConfettiPieces.size(); ++i) {
        // Every other piece from the right-hand corner, flying left.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float angle = random.Range(LaunchAngleLow, LaunchAngleHigh) * DegreesToRadians;
        const float speed = random.Range(LaunchSpeedLow, LaunchSpeedHigh);
        Flight flight;
        // Measured from the piece's corner, with side turning x inward: from 20 units outside the
        // edge to 60 inside, and up to 40 below the bottom.
        flight.Start = {side * random.Range(-20.0f, 60.0f), random.Range(-40.0f, 0.0f)};
        // At 62 degrees and 3000 units a second this is about 1408 inward and 2649 up.
        flight.Velocity = {side * std::cos(angle) * speed, std::sin(angle) * speed};
        flight.Delay = random.Range(0.0f, LaunchSpread);
        flight.Spin = random.Range(5.0f, 11.0f);
        flight.Phase = random.Range(0.0f, 6.28f);
        // A touch lighter or darker, so a one-colour level still sparkles.
        const ColorRGBA base = colours[i % colours.size()];
        const float shade = random.Range(0.85f, 1.15f);
        // A shade of up to 1.15 can lift a channel past full, hence the caps.
        flight.Color = {std::min(base.r * shade, 1.0f), std::min(base.g * shade, 1.0f),
                        std::min(base.b * shade, 1.0f), 1.0f};
        // Added even where the image is missing, so that a flight and its piece share one index in
        // OnUpdate.
        Flights.push_back(flight);
        if (UIImage* piece = ConfettiPieces[i].Get()) {
            UIRect* rect = piece->GetNode().GetComponent<UIRect>();
            if (rect != nullptr) {
                const float corner = side > 0.0f ? 0.0f : 1.0f;
                // Both anchors sit on the same corner, so the position set in OnUpdate counts from
                // that corner whatever the screen's width.
                rect->AnchorMin = {corner, 0.0f};
                rect->AnchorMax = {corner, 0.0f};
            }
            piece->GetNode().SetActive(false);
        }
    }
    StartTime = Now();
    // Without pieces there is no burst to wait for, and IsCelebrating is false from the start.
    Celebrating = !Flights.empty();
}

void LevelCompleteUIManager::SkipToResult() {
    Celebrating = false;
    for (const Ref<UIImage>& piece : ConfettiPieces) {
        if (UIImage* image = piece.Get()) {
            image->GetNode().SetActive(false);
        }
    }
}

size_t LevelCompleteUIManager::CountPiecesInFlight() const {
    return static_cast<size_t>(
        std::count_if(ConfettiPieces.begin(), ConfettiPieces.end(), [](const Ref<UIImage>& piece) {
            return piece && piece->GetNode().IsActiveSelf() && piece->Color.a > 0.0f;
        }));
}

void LevelCompleteUIManager::OnUpdate() {
    if (!Celebrating) {
        return;
    }
    const float elapsed = Now() - StartTime;
    if (elapsed >= CelebrationLength) {
        SkipToResult();
        return;
    }
    // The list of pieces is public and may have changed since ShowResult built the flights.
    const size_t count = std::min(Flights.size(), ConfettiPieces.size());
    for (size_t i = 0; i < count; ++i) {
        UIImage* piece = ConfettiPieces[i].Get();
        if (piece == nullptr) {
            continue;
        }
        Flight& flight = Flights[i];
        const float t = elapsed - flight.Delay;
        SceneNode& node = piece->GetNode();
        // A piece stays hidden until its own delay has passed.
        node.SetActive(t > 0.0f);
        if (t <= 0.0f) {
            continue;
        }
        if (!flight.Launched) {
            flight.Launched = true;
            flight.Position = flight.Start;
            flight.Speed = flight.Velocity;
        }
        // One long frame moves a piece by a tenth of a second at most, so a hitch does not fling
        // it across the screen. The burst's end still follows the clock.
        const float dt = std::min(GetScene().GetClock().GetDeltaTime(), 0.1f);
        flight.Speed.y -= Gravity * dt;
        // Gravity is added first, and the sign that results picks the drag. The exponential only
        // shrinks the speed, never reverses it, however long the step. It acts on both axes, so
        // the inward drift dies away too once a piece falls.
        flight.Speed = flight.Speed * std::exp(-(flight.Speed.y > 0.0f ? RiseDrag : FallDrag) * dt);
        flight.Position = flight.Position + flight.Speed * dt +
                          Vec2{std::sin(flight.Phase + 2.5f * t) * Sway * dt, 0.0f};
        if (UIRect* rect = node.GetComponent<UIRect>()) {
            rect->AnchoredPosition = flight.Position;
        }
        const float turn = std::cos(flight.Phase + flight.Spin * t);
        // The width runs from full to a fifth and back twice a turn, as both faces look alike; the
        // 0.2 keeps an edge-on piece visible.
        node.SetLocalScale({0.2f + 0.8f * std::fabs(turn), 1.0f, 1.0f});
        // The delay cancels out, since t already has it taken off: all pieces fade together over
        // the last 0.6 seconds, from 2.6 to 3.2.
        const float left = CelebrationLength - flight.Delay - t;
        piece->Color = flight.Color;
        piece->Color.a = std::clamp(left / FadeLength, 0.0f, 1.0f);
    }
}

} // namespace tintrove
