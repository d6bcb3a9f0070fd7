/*
 * Measures the distance to a polygon and generates corners for stars and regular shapes. The
 * generators return points in angular order, so their results can go straight to Polygon.
 */
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>

#include "art/PortableMath.h"

namespace art {

using engine::Vec2;

float Sdf::Polygon(Vec2 p, std::span<const Vec2> v) {
    const size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = (p - v[0]).Dot(p - v[0]);
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is measured too.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float len2 = e.Dot(e);
        // A repeated vertex makes a zero-length edge; h = 0 then measures to that vertex instead
        // of dividing by zero.
        const float h = len2 > 0.0f ? std::clamp(w.Dot(e) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 b = w - e * h;
        d = std::min(d, b.Dot(b));
        // Even-odd crossing test along +x.
        const bool up = v[i].y <= p.y;
        const bool upPrev = v[j].y <= p.y;
        // A vertex exactly at p.y counts as below for both its edges, so a ray through it is not
        // counted twice. Horizontal edges fail this test, which keeps the division from meeting
        // zero.
        if (up != upPrev) {
            const float t = (p.y - v[i].y) / (v[j].y - v[i].y);
            if (p.x < v[i].x + t * (v[j].x - v[i].x)) inside = !inside;
        }
    }
    const float dist = std::sqrt(d);
    return inside ? -dist : dist;
}

std::vector<Vec2> Sdf::StarVertices(Vec2 centre, float outer, float inner, int points,
                                    float angle) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            angle + PortableMath::kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        out.push_back(centre + Vec2{PortableMath::Cos(a), PortableMath::Sin(a)} * r);
    }
    return out;
}

std::vector<Vec2> Sdf::RegularVertices(Vec2 centre, float radius, int sides, float angle) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a =
            angle + PortableMath::kTau * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back(centre + Vec2{PortableMath::Cos(a), PortableMath::Sin(a)} * radius);
    }
    return out;
}

}  // namespace art
