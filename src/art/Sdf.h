#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/math/Vec2.h"

namespace art {

// Signed distances, in canvas units, from a point to simple shapes: negative inside, positive
// outside. Painting through distances gives every edge the same one-pixel anti-aliasing and
// makes outlines and glows a matter of offsetting the distance. The common shapes are inline
// because they run for every pixel they touch.
struct Sdf {
    static float Circle(engine::Vec2 p, engine::Vec2 centre, float radius) {
        return (p - centre).Length() - radius;
    }

    // An axis-aligned ellipse. The distance is scaled by the gradient of the implicit function:
    // approximate away from the edge, exact on it, which is where anti-aliasing reads it.
    static float Ellipse(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 radii) {
        const engine::Vec2 q = p - centre;
        const float k0 = engine::Vec2{q.x / radii.x, q.y / radii.y}.Length();
        const float k1 =
            engine::Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
        if (k1 <= 0.0f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
    }

    // An axis-aligned box with corners rounded by `radius` (which stays within `halfSize`).
    static float Box(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 halfSize,
                     float radius = 0.0f) {
        radius = std::min(radius, std::min(halfSize.x, halfSize.y));
        const float qx = std::fabs(p.x - centre.x) - halfSize.x + radius;
        const float qy = std::fabs(p.y - centre.y) - halfSize.y + radius;
        const engine::Vec2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
        return outside.Length() + std::min(std::max(qx, qy), 0.0f) - radius;
    }

    // The line from `a` to `b` thickened by `radius` on each side.
    static float Capsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius) {
        return TaperedCapsule(p, a, b, radius, radius);
    }

    // A capsule whose radius goes from `ra` at `a` to `rb` at `b`. Interpolating the radius
    // along the axis is not an exact distance, but it is close for the gentle tapers of darts
    // and rays and keeps their edges one pixel soft.
    static float TaperedCapsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float ra,
                                float rb) {
        const engine::Vec2 pa = p - a;
        const engine::Vec2 ba = b - a;
        const float len2 = ba.Dot(ba);
        const float h = len2 > 0.0f ? std::clamp(pa.Dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
        return (pa - ba * h).Length() - (ra + (rb - ra) * h);
    }

    // Any simple polygon, vertices in order (either winding).
    static float Polygon(engine::Vec2 p, std::span<const engine::Vec2> vertices);

    // Vertices of a star with `points` tips around `centre`; the first tip points along `angle`.
    static std::vector<engine::Vec2> StarVertices(engine::Vec2 centre, float outer, float inner,
                                                  int points, float angle);
    // Vertices of a regular polygon; the first vertex lies along `angle`.
    static std::vector<engine::Vec2> RegularVertices(engine::Vec2 centre, float radius, int sides,
                                                     float angle);

    static float Union(float a, float b) { return a < b ? a : b; }
    static float Intersect(float a, float b) { return a > b ? a : b; }
    static float Subtract(float a, float b) { return a > -b ? a : -b; }
    // A union that rounds the crease between the shapes over about `k` units.
    static float SmoothUnion(float a, float b, float k) {
        const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
        return b + (a - b) * h - k * h * (1.0f - h);
    }
    // A band of half-width `halfWidth` centred on the shape's edge.
    static float Ring(float d, float halfWidth) { return std::fabs(d) - halfWidth; }
};

}  // namespace art
