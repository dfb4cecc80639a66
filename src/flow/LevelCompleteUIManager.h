// The level-complete screen's result and its celebration: the moves played
// against the level's best, rated ("Best!" or "N over best"; the stars say it
// in the stars build), and a burst of confetti in the level's own colours from
// the screen's lower corners as the screen shows. A skip ends the burst at
// once, leaving the result.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIRect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintrove {

class RefGOManager;

class LevelCompleteUIManager : public Component {
public:
    static constexpr float CelebrationLength = 3.2f;

    Ref<RefGOManager> RGOM;
    // Scene values, may be absent.
    Ref<TextLabel> RatingText;
    Ref<TextLabel> MovesText;
    // The confetti, hidden between bursts; each piece's rectangle is anchored
    // to a lower corner of the screen.
    std::vector<Ref<UIImage>> ConfettiPieces;

    // "Best!" at or under the best count, "N over best" above it; empty when
    // the level names no best count.
    static std::string RateMoves(int32_t moves, int32_t best);
    // "12 moves", with the best count when there is one: "12 moves · best 10".
    static std::string CountMoves(int32_t moves, int32_t best);

    // Fills in the result for the level just won and starts the burst.
    void ShowResult();
    // Ends the burst where it stands: every piece hidden.
    void SkipToResult();
    bool IsCelebrating() const { return Celebrating; }
    size_t CountPiecesInFlight() const;

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    struct Flight {
        Vec2 Start;
        Vec2 Velocity;
        float Delay = 0.0f;
        float Spin = 0.0f;
        float Phase = 0.0f;
        ColorRGBA Color;
        bool Launched = false;
        Vec2 Position;
        Vec2 Speed;
    };

    // The distinct colours of the level's rings as they end, or a warm gold
    // for a level without any.
    std::vector<ColorRGBA> GetLevelColors() const;
    float Now() const;

    std::vector<Flight> Flights;
    float StartTime = 0.0f;
    bool Celebrating = false;
};

} // namespace tintrove
