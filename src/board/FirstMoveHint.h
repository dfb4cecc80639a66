// The first-play guide's hand: it rests on the ring of the first move the
// board accepts (scanning the cells row by row) and sweeps towards the cell
// that ring would flip onto, so a new player sees what to swipe and where.
// It also keeps the guide's text off the board, however low the board stands.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <optional>

namespace tintrove {

class RefGOManager;

class FirstMoveHint final : public Component {
public:
    Ref<RefGOManager> RGOM;
    // The hand, a child of this node's UI rectangle, anchored at its centre;
    // its pivot is the fingertip.
    Ref<UIRect> HandRect;
    // A short rest on the ring, then one sweep to its neighbour.
    float SweepSeconds = 0.9f;
    float RestSeconds = 0.5f;
    // The guide's text, a child of this node's rectangle: it keeps its place
    // unless the board's lowest edge reaches it, then stands below that edge,
    // and shrinks where the room left above FloorRect (the HUD's buttons) is
    // less than its height (hidden below half its size), so it never covers a
    // cell or a button.
    Ref<UIRect> TextRect;
    Ref<UIRect> FloorRect;
    float TextGap = 24.0f;
    float MinTextScale = 0.5f;

protected:
    void OnUpdate() override;

private:
    struct Move {
        Vec3 From;
        Vec3 To;
    };
    std::optional<Move> FindFirstMove() const;
    // The lowest point of the board's cells on the canvas, in canvas units.
    std::optional<float> FindBoardBottom() const;
    void PlaceText(Vec2 centre);
};

} // namespace tintrove
