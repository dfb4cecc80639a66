// Shapes for images painted in code, each a signed distance (negative inside)
// in the unit of the point it is given, so edges anti-alias from the distance
// and shapes combine with min (union) and max (cut).
#pragma once

#include "platform/math/Vec.h"

#include <vector>

namespace tintrove::spriteshapes {

float Dot(Vec2 a, Vec2 b);
Vec2 Rotate(Vec2 p, float angle);
float Circle(Vec2 p, Vec2 centre, float radius);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
// Any simple polygon: the distance to the nearest edge, signed by a crossing count.
float Polygon(Vec2 p, const std::vector<Vec2>& points);
// A stroke along a circle's arc of `halfAngle` either side of +x, round-ended.
float Arc(Vec2 p, Vec2 centre, float radius, float halfAngle, float halfWidth);

} // namespace tintrove::spriteshapes
