/*
 * Measures a point against a shape by finding the nearest spot on a simple skeleton, such as a
 * centre, a segment or an edge, and taking a thickness off that distance. The functions keep no
 * state, so a caller can move or turn the point first to place a shape.
 */
#include "content/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace tintrove::spriteshapes {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Vec2 Rotate(Vec2 p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float along = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return (pa - ba * along).Length() - radius;
}

float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // The radius is taken out of `half` and given back at the end, so rounding leaves the box's
    // overall size unchanged.
    const float qx = std::abs(p.x - centre.x) - half.x + radius;
    const float qy = std::abs(p.y - centre.y) - half.y + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& points) {
    // Distances stay squared until the end, which needs one root. The list must not be empty, and
    // neighbouring points must differ, as the edge length is a divisor.
    float best = Dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
        const Vec2 edge = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 b = w - edge * std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0f, 1.0f);
        best = std::min(best, Dot(b, b));
        const bool c1 = p.y >= points[i].y;
        const bool c2 = p.y < points[j].y;
        const bool c3 = edge.x * w.y > edge.y * w.x;
        // An edge crossing the level of p to its right flips the sign; an odd count means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(best);
}

float Arc(Vec2 p, Vec2 centre, float radius, float halfAngle, float halfWidth) {
    const Vec2 q = p - centre;
    const float angle = std::atan2(q.y, q.x);
    if (std::abs(angle) <= halfAngle) {
        return std::abs(q.Length() - radius) - halfWidth;
    }
    const Vec2 end{radius * std::cos(halfAngle),
                   radius * std::sin(halfAngle) * (q.y < 0.0f ? -1.0f : 1.0f)};
    return (q - end).Length() - halfWidth;
}

} // namespace tintrove::spriteshapes
