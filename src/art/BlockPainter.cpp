#include "art/BlockPainter.h"

#include <array>

#include "art/Brush.h"
#include "art/Canvas.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"
#include "art/Tone.h"

namespace art {

using engine::Color;
using engine::Vec2;

struct BlockPainter::Palette {
    Color light;  // Where the light falls, upper left.
    Color base;   // The body.
    Color dark;   // The side turned away, lower right.
    Color rim;    // The band around the edge that separates the block from any background.
};

namespace {

struct Scheme {
    std::string_view name;
    uint32_t base;
    uint32_t rim;
};

constexpr std::array<Scheme, BlockPainter::kSchemeCount> kSchemes{{
    {"coral", 0xFF6B5E, 0xB8322B},
    {"sky", 0x4AAEFF, 0x1C5FB0},
    {"mint", 0x38D69B, 0x138057},
    {"violet", 0x9A6BFF, 0x5430B3},
    {"amber", 0xFFB42B, 0xC26605},
    {"rose", 0xFF5B9B, 0xB0225A},
    {"teal", 0x25C3CF, 0x0E7682},
    {"lime", 0x9ED93A, 0x5C8A12},
}};

// Deeper shades are richer, not greyer: darken toward the colour's own square.
Color Deepen(const Color& c, float t) {
    return Tone::Darken(Tone::Mix(c, Color{c.r * c.r, c.g * c.g, c.b * c.b, c.a}, 0.5f), t);
}

}  // namespace

std::string_view BlockPainter::SchemeName(int scheme) {
    if (scheme < 0 || scheme >= kSchemeCount) return {};
    return kSchemes[static_cast<size_t>(scheme)].name;
}

engine::Image BlockPainter::PaintNeutral() {
    // Greys chosen so that a tint multiplies into a light, mid and dark of its own hue.
    return Paint({Tone::Grey(1.0f), Tone::Grey(0.93f), Tone::Grey(0.74f), Tone::Grey(0.56f)});
}

engine::Image BlockPainter::PaintScheme(int scheme) {
    const Scheme& s = kSchemes[static_cast<size_t>(scheme)];
    const Color base = Tone::Hex(s.base);
    return Paint({Tone::Lighten(base, 0.42f), base, Deepen(base, 0.08f), Tone::Hex(s.rim)});
}

engine::Image BlockPainter::Paint(const Palette& palette) {
    Canvas canvas(kPixels, kPixels, static_cast<float>(kPixels));
    const float px = 1.0f / canvas.PixelsPerUnit();
    const float radius = 0.5f - px;  // One pixel of clear margin keeps the edge from clipping.
    const float rimWidth = 0.045f;
    const float bodyRadius = radius - rimWidth;
    const Vec2 centre{0.0f, 0.0f};
    const Vec2 lo{-radius, -radius};
    const Vec2 hi{radius, radius};

    // The rim is the whole disk; the body then covers all but its outer band, so the outer edge
    // is anti-aliased once and the rim's inner edge blends into the body.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Circle(p, centre, radius); },
        [&](Vec2 p) {
            return Tone::Mix(palette.rim, Tone::Darken(palette.rim, 0.15f),
                             PortableMath::Clamp01(0.5f - p.y));
        });

    const Vec2 light{-0.16f, 0.18f};
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Circle(p, centre, bodyRadius); },
        [&](Vec2 p) {
            const float t = PortableMath::Clamp01((p - light).Length() / (bodyRadius * 1.55f));
            return Brush::Ramp({{0.0f, palette.light}, {0.45f, palette.base}, {1.0f, palette.dark}},
                               t);
        });

    // A lit bevel just inside the rim, strongest at the top, gives the ball its thickness.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p, centre, bodyRadius - 0.018f), 0.011f); },
        [&](Vec2 p) {
            const float k = PortableMath::Clamp01(p.y / bodyRadius + 0.15f);
            return Tone::WithAlpha(Tone::Grey(1.0f), 0.55f * k * k);
        });

    // The soft reflection of a window, tilted toward the light.
    const float tilt = -0.6f;
    const float ct = PortableMath::Cos(tilt);
    const float st = PortableMath::Sin(tilt);
    const Vec2 spot{-0.17f, 0.22f};
    canvas.Fill(
        spot - Vec2{0.22f, 0.22f}, spot + Vec2{0.22f, 0.22f},
        [&](Vec2 p) { return Sdf::Circle(p, centre, bodyRadius); },
        [&](Vec2 p) {
            const Vec2 q = p - spot;
            const Vec2 r{q.x * ct - q.y * st, q.x * st + q.y * ct};
            const float d = Sdf::Ellipse(r, {0.0f, 0.0f}, {0.15f, 0.075f});
            const float k = PortableMath::SmoothStep(0.05f, -0.04f, d);
            return Tone::WithAlpha(Tone::Grey(1.0f), 0.62f * k);
        });
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            return Sdf::Circle(p, {-0.3f, 0.08f}, 0.026f);
        },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.7f); });

    return canvas.ToImage();
}

}  // namespace art
