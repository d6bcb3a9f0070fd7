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
    return Paint(kPixels, Tone::Grey(1.0f), Tone::Grey(0.86f), Tone::Grey(0.6f));
}

engine::Image CoinPainter::PaintGold() {
    return Paint(kIconPixels, Tone::Hex(0xFFF1A6), Tone::Hex(0xFFC531), Tone::Hex(0xC67A06));
}

engine::Image CoinPainter::Paint(int pixels, const Color& light, const Color& base,
                                 const Color& dark) {
    Canvas canvas(pixels, pixels, kPixelsPerUnit);
    const float px = 1.0f / kPixelsPerUnit;
    const float radius = canvas.HalfExtent().x - px;
    const float face = radius * 0.76f;
    const Vec2 c{0.0f, 0.0f};
    const Vec2 lo{-radius, -radius};
    const Vec2 hi{radius, radius};
    // Lit from the upper left: the rim bulges toward the light, the sunken face away from it.
    const Vec2 toLight = Vec2{-0.6f, 0.8f};
    auto lit = [&](Vec2 p, float r) {
        return PortableMath::Clamp01(0.5f + 0.5f * p.Dot(toLight) / r);
    };

    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Circle(p, c, radius); },
        [&](Vec2 p) {
            return Brush::Ramp({{0.0f, dark}, {0.6f, base}, {1.0f, light}}, lit(p, radius));
        });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Circle(p, c, face + px * 1.5f); },
        [&](Vec2) { return Tone::Darken(dark, 0.15f); });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Circle(p, c, face); },
        [&](Vec2 p) {
            return Brush::Ramp({{0.0f, light}, {0.5f, base}, {1.0f, Tone::Mix(base, dark, 0.4f)}},
                               lit(p, face));
        });

    // The raised star: its shadow falls down-right, its body catches the light.
    const std::vector<Vec2> star =
        Sdf::StarVertices(c, face * 0.62f, face * 0.27f, 5, PortableMath::kPi * 0.5f);
    const Vec2 shadow{px * 1.5f, -px * 1.5f};
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p - shadow, star) - px * 0.5f; },
        [&](Vec2) { return Tone::WithAlpha(Tone::Darken(dark, 0.2f), 0.7f); });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Polygon(p, star) - px * 0.5f; },
        [&](Vec2 p) { return Tone::Mix(base, light, lit(p, face * 0.62f)); });

    // A diagonal shine across the whole coin.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            const float band = std::abs((p.x + p.y) * 0.7071f + radius * 0.28f) - radius * 0.12f;
            return Sdf::Intersect(band, Sdf::Circle(p, c, radius - px));
        },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.32f); });
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p, c, radius - px * 1.2f), px * 0.6f); },
        [&](Vec2 p) {
            return Tone::WithAlpha(Tone::Grey(1.0f),
                                   0.7f * PortableMath::Clamp01(p.Dot(toLight) / radius));
        });
    return canvas.ToImage();
}

}  // namespace art
