#include "art/CoinPainter.h"

#include <cmath>
#include <vector>

#include "art/Brush.h"
#include "art/Canvas.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"
#include "art/Tone.h"

namespace art {

using engine::Color;
using engine::Vec2;

namespace {
// Where the gem is cut on its canvas, shared by the gem and its glint so that the glint always
// lies on the gem: the girdle (its outline) and the table (the flat top), both octagons, and the
// light from the upper left.
struct GemCut {
    static constexpr float kEighth = PortableMath::kPi / 4.0f;
    static constexpr float kLightAngle = PortableMath::kPi * 0.75f;  // up and to the left

    explicit GemCut(const Canvas& canvas)
        : radius(canvas.HalfExtent().x - px * 1.5f),
          lo{-radius - px, -radius - px},
          hi{radius + px, radius + px},
          girdle(Sdf::RegularVertices({0.0f, 0.0f}, radius, 8, kEighth * 0.5f)),
          table(Sdf::RegularVertices({0.0f, 0.0f}, radius * 0.52f, 8, kEighth * 0.5f)) {}

    // How much the facet under `p` faces the light: 1 on the upper left, 0 on the lower right.
    static float FacetFacing(Vec2 p) {
        const float angle = PortableMath::Atan2(p.y, p.x);
        const float facet = (std::floor(angle / kEighth) + 0.5f) * kEighth;
        return 0.5f + 0.5f * PortableMath::Cos(facet - kLightAngle);
    }

    const float px = 1.0f / CoinPainter::kPixelsPerUnit;  // one pixel, in units
    const float radius;
    const Vec2 lo, hi;  // the box every fill of the gem stays in
    const std::vector<Vec2> girdle;
    const std::vector<Vec2> table;
};
}  // namespace

engine::Image CoinPainter::PaintTintable() {
    // A wide range of greys: under a pure tint only one channel is left to shade with.
    return Paint(kPixels, Tone::Grey(1.0f), Tone::Grey(0.8f), Tone::Grey(0.42f));
}

engine::Image CoinPainter::PaintGlint() {
    Canvas canvas(kPixels, kPixels, kPixelsPerUnit);
    const GemCut cut(canvas);
    const float px = cut.px;
    const float radius = cut.radius;
    const Vec2 lo = cut.lo, hi = cut.hi;
    const std::vector<Vec2>& girdle = cut.girdle;
    const std::vector<Vec2>& table = cut.table;
    // How much a point of the gem faces the light: 1 on the upper left, 0 on the lower right.
    auto facing = [](Vec2 p) {
        return 0.5f + 0.5f * PortableMath::Cos(PortableMath::Atan2(p.y, p.x) - GemCut::kLightAngle);
    };

    // The edge: a dark line all round, heavier where the gem turns from the light, so the coin
    // stands out from light backgrounds and its lower right reads as shade.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Ring(Sdf::Polygon(p, girdle) + px * 1.2f, px * 1.3f); },
        [&](Vec2 p) {
            return Tone::WithAlpha(Tone::Grey(0.05f), 0.35f + 0.5f * (1.0f - facing(p)));
        });
    // The lit rim: a light line just inside the edge on the upper left, so it stands out from
    // dark backgrounds.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Ring(Sdf::Polygon(p, girdle) + px * 3.2f, px * 0.9f); },
        [&](Vec2 p) {
            const float f = facing(p);
            return Tone::WithAlpha(Tone::Grey(1.0f),
                                   f > 0.45f ? 0.85f * (f - 0.45f) / 0.55f : 0.0f);
        });
    // The facets that face the light catch it whatever their colour.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            return std::max(Sdf::Polygon(p, girdle) + px * 4.0f, -Sdf::Polygon(p, table));
        },
        [](Vec2 p) {
            const float f = GemCut::FacetFacing(p);
            return Tone::WithAlpha(Tone::Grey(1.0f), f > 0.7f ? 0.45f * (f - 0.7f) / 0.3f : 0.0f);
        });
    // A streak of light across the table, and the sparkle.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            return Sdf::Capsule(p, {-radius * 0.34f, radius * 0.08f},
                                {-radius * 0.08f, radius * 0.34f}, px * 1.6f);
        },
        [](Vec2) { return Tone::Grey(1.0f, 0.55f); });
    const Vec2 spark{-radius * 0.26f, radius * 0.26f};
    const std::vector<Vec2> star =
        Sdf::StarVertices(spark, radius * 0.34f, radius * 0.08f, 4, 0.0f);
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, star); },
        [](Vec2) { return Tone::Grey(1.0f, 0.95f); });
    return canvas.ToImage();
}

engine::Image CoinPainter::PaintGold() {
    return Paint(kIconPixels, Tone::Hex(0xFFF1A6), Tone::Hex(0xFFC531), Tone::Hex(0xC67A06));
}

engine::Image CoinPainter::Paint(int pixels, const Color& light, const Color& base,
                                 const Color& dark) {
    // A cut gem seen from above: an octagonal table in the middle, a ring of eight facets around
    // it, each as bright as it faces the light from the upper left, a dark girdle line and a
    // sparkle. Light values throughout, so a tint multiplies into a clear coloured stone.
    Canvas canvas(pixels, pixels, kPixelsPerUnit);
    const GemCut cut(canvas);
    const float px = cut.px;
    const float radius = cut.radius;
    const Vec2 lo = cut.lo, hi = cut.hi;
    const std::vector<Vec2>& girdle = cut.girdle;
    const std::vector<Vec2>& table = cut.table;

    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, girdle); },
        [&](Vec2) { return Tone::Mix(dark, Tone::Grey(0.0f), 0.35f); });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, girdle) + px * 1.6f; },
        [&](Vec2 p) {
            return Brush::Ramp({{0.0f, dark}, {0.55f, base}, {1.0f, light}},
                               GemCut::FacetFacing(p));
        });
    // Thin lines between the facets, from the table's corners to the girdle's.
    for (size_t i = 0; i < girdle.size(); ++i) {
        canvas.Fill(
            lo, hi, [&](Vec2 p) { return Sdf::Capsule(p, table[i], girdle[i], px * 0.45f); },
            [&](Vec2) { return Tone::WithAlpha(dark, 0.8f); });
    }
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, table); },
        [&](Vec2 p) {
            const float t = PortableMath::Clamp01(0.5f + (p.y - p.x) / (radius * 1.2f));
            return Tone::Mix(base, light, 0.35f + 0.65f * t);
        });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Ring(Sdf::Polygon(p, table), px * 0.5f); },
        [&](Vec2) { return Tone::WithAlpha(dark, 0.6f); });
    // The sparkle: a small four-pointed star on the upper left of the table.
    const Vec2 spark{-radius * 0.26f, radius * 0.26f};
    const std::vector<Vec2> star = Sdf::StarVertices(spark, radius * 0.3f, radius * 0.07f, 4, 0.0f);
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, star); },
        [](Vec2) { return Tone::Grey(1.0f, 0.95f); });
    return canvas.ToImage();
}

}  // namespace art
