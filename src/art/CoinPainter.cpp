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

engine::Image CoinPainter::PaintTintable() {
    return Paint(kPixels, Tone::Grey(1.0f), Tone::Grey(0.88f), Tone::Grey(0.66f));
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
    const float px = 1.0f / kPixelsPerUnit;
    const float radius = canvas.HalfExtent().x - px * 1.5f;
    const Vec2 c{0.0f, 0.0f};
    const Vec2 lo{-radius - px, -radius - px};
    const Vec2 hi{radius + px, radius + px};
    const float eighth = PortableMath::kPi / 4.0f;
    const std::vector<Vec2> girdle = Sdf::RegularVertices(c, radius, 8, eighth * 0.5f);
    const std::vector<Vec2> table = Sdf::RegularVertices(c, radius * 0.52f, 8, eighth * 0.5f);
    const float lightAngle = PortableMath::kPi * 0.75f;  // up and to the left

    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, girdle); },
        [&](Vec2) { return Tone::Mix(dark, Tone::Grey(0.0f), 0.35f); });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, girdle) + px * 1.6f; },
        [&](Vec2 p) {
            const float angle = PortableMath::Atan2(p.y, p.x);
            const float facet = (std::floor(angle / eighth) + 0.5f) * eighth;
            const float facing = 0.5f + 0.5f * PortableMath::Cos(facet - lightAngle);
            return Brush::Ramp({{0.0f, dark}, {0.55f, base}, {1.0f, light}}, facing);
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
