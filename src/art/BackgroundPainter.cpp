#include "art/BackgroundPainter.h"

#include <cmath>
#include <vector>

#include "art/Brush.h"
#include "art/Canvas.h"
#include "art/Noise.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"
#include "art/Tone.h"

namespace art {

using engine::Color;
using engine::Vec2;
using PM = PortableMath;

namespace {

constexpr float kFieldHalfWidth = 4.5f;
constexpr float kFieldHalfHeight = 8.0f;

// Scattered stars: at most one per cell of a grid, placed and sized by hash. `minY` keeps them
// out of the bright lower sky.
void Stars(Canvas& canvas, uint32_t seed, float cell, float chance, float minY, float brightness) {
    const int cols = static_cast<int>(std::ceil(2.0f * kFieldHalfWidth / cell));
    const int rows = static_cast<int>(std::ceil((kFieldHalfHeight - minY) / cell));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            if (Noise::Unit(i, j, seed) > chance) continue;
            const Vec2 c{
                -kFieldHalfWidth +
                    (static_cast<float>(i) + 0.15f + 0.7f * Noise::Unit(i, j, seed + 1)) * cell,
                minY + (static_cast<float>(j) + 0.15f + 0.7f * Noise::Unit(i, j, seed + 2)) * cell};
            const float size = Noise::Unit(i, j, seed + 3);
            const float r = 0.018f + 0.03f * size * size;
            const float a = brightness * (0.45f + 0.55f * Noise::Unit(i, j, seed + 4)) *
                            PM::SmoothStep(minY, minY + 2.0f, c.y);
            const Color star = Tone::Hex(0xFFF8E8, a);
            // Sub-pixel stars on small canvases keep their brightness as a faint dot.
            const float rr = std::fmax(r, 0.6f / canvas.PixelsPerUnit());
            const Vec2 box{rr * 5.0f, rr * 5.0f};
            if (size > 0.82f) {
                Brush::Glow(
                    canvas, c - box, c + box, [&](Vec2 p) { return Sdf::Circle(p, c, rr); },
                    Tone::WithAlpha(star, a * 0.35f), rr * 4.0f);
            }
            canvas.Fill(
                c - box, c + box, [&](Vec2 p) { return Sdf::Circle(p, c, rr); },
                [&](Vec2) { return star; });
        }
    }
}

// A band of hills, lighter along the ridge as if seen through haze.
template <class Height>
void Hills(Canvas& canvas, Height&& height, const Color& color, float haze) {
    Brush::Ridge(canvas, height, [&](Vec2 p, float top) {
        return Tone::Mix(Tone::Lighten(color, haze), color, PM::Clamp01((top - p.y) / 0.9f));
    });
}

void PaintDusk(Canvas& canvas) {
    Brush::VerticalGradient(canvas, {{8.0f, Tone::Hex(0x1E1650)},
                                     {3.5f, Tone::Hex(0x46317F)},
                                     {-1.0f, Tone::Hex(0xB1578F)},
                                     {-4.5f, Tone::Hex(0xFF9E7C)},
                                     {-8.0f, Tone::Hex(0xFFC28C)}});
    Stars(canvas, 101U, 0.7f, 0.35f, 3.0f, 0.55f);
    const Vec2 sun{1.7f, -3.3f};
    Brush::Glow(
        canvas, sun - Vec2{0.9f, 0.9f}, sun + Vec2{0.9f, 0.9f},
        [&](Vec2 p) { return Sdf::Circle(p, sun, 0.9f); }, Tone::Hex(0xFFD9A6, 0.35f), 3.2f);
    canvas.Fill(
        sun - Vec2{1.0f, 1.0f}, sun + Vec2{1.0f, 1.0f},
        [&](Vec2 p) { return Sdf::Circle(p, sun, 0.9f); },
        [&](Vec2 p) {
            return Tone::Mix(Tone::Hex(0xFFC88E), Tone::Hex(0xFFF3CC),
                             PM::Clamp01((p.y - sun.y) / 1.8f + 0.5f));
        });
    // Thin cloud streaks across the sun.
    for (const std::pair<Vec2, Vec2>& streak :
         {std::pair<Vec2, Vec2>{{0.9f, -2.7f}, {2.4f, 0.09f}},
          std::pair<Vec2, Vec2>{{2.6f, -3.25f}, {1.6f, 0.07f}},
          std::pair<Vec2, Vec2>{{-2.2f, -1.6f}, {1.9f, 0.08f}}}) {
        const Vec2 c = streak.first;
        const Vec2 r = streak.second;
        Brush::Glow(
            canvas, c - r, c + r, [&](Vec2 p) { return Sdf::Ellipse(p, c, r * 0.6f); },
            Tone::Hex(0xFFB49C, 0.5f), 0.07f);
    }
    Hills(
        canvas,
        [](float x) {
            return -4.3f + 0.45f * PM::Sin(0.55f * x + 0.6f) + 0.25f * PM::Sin(1.3f * x + 2.1f);
        },
        Tone::Hex(0xA04F8E), 0.12f);
    Hills(
        canvas,
        [](float x) { return -5.4f + 0.5f * PM::Sin(0.7f * x + 2.4f) + 0.2f * PM::Sin(1.9f * x); },
        Tone::Hex(0x6E2F6E), 0.1f);
    Hills(
        canvas,
        [](float x) {
            return -6.5f + 0.35f * PM::Sin(0.9f * x + 4.0f) + 0.15f * PM::Sin(2.3f * x + 1.0f);
        },
        Tone::Hex(0x41204E), 0.08f);
}

void PaintNight(Canvas& canvas) {
    Brush::VerticalGradient(canvas, {{8.0f, Tone::Hex(0x050B22)},
                                     {2.0f, Tone::Hex(0x0D1B47)},
                                     {-4.0f, Tone::Hex(0x1C2E68)},
                                     {-8.0f, Tone::Hex(0x273C7E)}});
    Stars(canvas, 202U, 0.5f, 0.5f, -4.0f, 1.0f);
    const Vec2 moon{-2.5f, 5.4f};
    const Color moonlight = Tone::Hex(0xFFF4D6);
    Brush::Glow(
        canvas, moon - Vec2{0.75f, 0.75f}, moon + Vec2{0.75f, 0.75f},
        [&](Vec2 p) { return Sdf::Circle(p, moon, 0.75f); }, Tone::WithAlpha(moonlight, 0.18f),
        1.8f);
    canvas.Fill(
        moon - Vec2{0.8f, 0.8f}, moon + Vec2{0.8f, 0.8f},
        [&](Vec2 p) {
            return Sdf::Subtract(Sdf::Circle(p, moon, 0.75f),
                                 Sdf::Circle(p, moon + Vec2{0.34f, 0.2f}, 0.64f));
        },
        [&](Vec2) { return moonlight; });
    Hills(
        canvas,
        [](float x) {
            return -4.9f + 0.35f * PM::Sin(0.8f * x + 1.0f) + 0.2f * PM::Sin(2.1f * x + 0.3f);
        },
        Tone::Hex(0x1A2A62), 0.1f);
    Hills(
        canvas,
        [](float x) {
            return -6.2f + 0.3f * PM::Sin(0.6f * x + 3.0f) + 0.12f * PM::Sin(2.6f * x + 1.7f);
        },
        Tone::Hex(0x0F1943), 0.06f);
}

void PaintOcean(Canvas& canvas) {
    const float horizon = -3.8f;
    Brush::VerticalGradient(canvas, {{8.0f, Tone::Hex(0x3E8AEE)},
                                     {2.0f, Tone::Hex(0x8DBBF5)},
                                     {-1.6f, Tone::Hex(0xF4BBB4)},
                                     {horizon, Tone::Hex(0xFFD9A4)}});
    const Vec2 sun{0.0f, horizon + 0.25f};
    const Vec2 h = canvas.HalfExtent();
    Brush::Glow(
        canvas, sun - Vec2{0.95f, 0.95f}, sun + Vec2{0.95f, 0.95f},
        [&](Vec2 p) { return Sdf::Circle(p, sun, 0.95f); }, Tone::Hex(0xFFEABB, 0.5f), 3.4f);
    canvas.Fill(
        sun - Vec2{1.0f, 1.0f}, sun + Vec2{1.0f, 1.0f},
        [&](Vec2 p) { return Sdf::Circle(p, sun, 0.95f); },
        [](Vec2) { return Tone::Hex(0xFFF5D6); });
    // Two soft clouds high up, out of the way of play.
    const Color cloud = Tone::Hex(0xFFFFFF, 0.62f);
    for (const Vec2& c : {Vec2{-2.4f, 5.6f}, Vec2{2.8f, 3.4f}}) {
        canvas.Fill(
            c - Vec2{1.6f, 0.7f}, c + Vec2{1.6f, 0.7f},
            [&](Vec2 p) {
                float d = Sdf::Circle(p, c + Vec2{0.0f, 0.12f}, 0.42f);
                d = Sdf::SmoothUnion(d, Sdf::Circle(p, c + Vec2{-0.55f, -0.05f}, 0.3f), 0.15f);
                d = Sdf::SmoothUnion(d, Sdf::Circle(p, c + Vec2{0.55f, -0.02f}, 0.33f), 0.15f);
                return Sdf::SmoothUnion(d, Sdf::Box(p, c + Vec2{0.0f, -0.2f}, {1.1f, 0.12f}, 0.12f),
                                        0.15f);
            },
            [&](Vec2 p) {
                return Tone::Mix(Tone::Hex(0xFFE4E4, 0.6f), cloud,
                                 PM::Clamp01((p.y - c.y) * 1.5f + 0.5f));
            });
    }
    // The sea, darker with depth, with the sun's reflection broken into ripples.
    const Color shallow = Tone::Hex(0x6FB0EA), sea = Tone::Hex(0x3F86D2),
                deep = Tone::Hex(0x1A4C98);
    const Color glitter = Tone::Hex(0xFFE6BC);
    Brush::Ridge(
        canvas, [&](float) { return horizon; },
        [&](Vec2 p, float top) {
            const float depth = top - p.y;
            Color c = Brush::Ramp({{0.0f, shallow}, {0.6f, sea}, {4.2f, deep}}, depth);
            // Ripple rows get taller toward the viewer; each carries a thin lit line, broken into
            // dashes by noise and gathered into a column under the sun.
            const float band = depth / (0.04f + 0.035f * depth);
            const float row = std::floor(band);
            const float width = 0.35f + 0.32f * depth;
            const float column = PM::Exp(-(p.x * p.x) / (width * width));
            const float ripple = Noise::Value(p.x * (7.0f - depth), row, 303U);
            const float line = 1.0f - PM::Clamp01(std::fabs(PM::Fract(band) - 0.5f) / 0.22f);
            const float edge = PM::SmoothStep(0.42f, 0.68f, ripple) * line;
            c = Tone::Mix(c, glitter, 0.8f * column * edge * PM::SmoothStep(4.5f, 0.0f, depth));
            return c;
        });
    canvas.Fill(
        {-h.x, horizon - 0.05f}, {h.x, horizon + 0.05f},
        [&](Vec2 p) { return std::fabs(p.y - horizon) - 0.012f; },
        [](Vec2) { return Tone::Hex(0xFFF2D8, 0.6f); });
}

void PaintAurora(Canvas& canvas) {
    Brush::VerticalGradient(canvas, {{8.0f, Tone::Hex(0x030B1C)},
                                     {1.0f, Tone::Hex(0x08243F)},
                                     {-5.0f, Tone::Hex(0x0E3A5A)},
                                     {-8.0f, Tone::Hex(0x134767)}});
    Stars(canvas, 404U, 0.65f, 0.32f, -2.0f, 0.8f);

    // Curtains of light: sharp along their lower edge, rising softly above it, with streaks
    // across their length. Everything that depends on x alone is computed once per column.
    const int w = canvas.Width();
    struct Column {
        float lower[2];
        float streak;
    };
    std::vector<Column> cols(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const float px = canvas.PointAt(x, 0).x;
        Column& c = cols[static_cast<size_t>(x)];
        c.lower[0] = 2.6f + 0.9f * PM::Sin(0.45f * px + 0.5f) + 0.35f * PM::Sin(1.3f * px + 2.0f);
        c.lower[1] = 4.6f + 0.7f * PM::Sin(0.6f * px + 3.0f) + 0.3f * PM::Sin(1.7f * px);
        c.streak = 0.55f + 0.45f * Noise::Fractal(px * 2.2f + 10.0f, 0.5f, 505U, 3);
    }
    const Color low = Tone::Hex(0x3DFFA8);
    const Color mid = Tone::Hex(0x38D8FF);
    const Color high = Tone::Hex(0x9A6BFF);
    for (int y = 0; y < canvas.Height(); ++y) {
        const float py = canvas.PointAt(0, y).y;
        if (py < 0.5f) break;
        for (int x = 0; x < w; ++x) {
            const Column& c = cols[static_cast<size_t>(x)];
            for (int band = 0; band < 2; ++band) {
                const float v = py - c.lower[band];
                const float k = v < 0.0f ? PM::Exp(-(v * v) / (0.22f * 0.22f))
                                         : PM::Exp(-(v * v) / (1.7f * 1.7f));
                if (k < 0.004f) continue;
                const Color hue = Brush::Ramp({{0.0f, low}, {1.2f, mid}, {2.6f, high}}, v);
                const float strength = band == 0 ? 0.5f : 0.32f;
                canvas.Blend(x, y, Tone::WithAlpha(hue, strength * k * c.streak), 1.0f);
            }
        }
    }

    // Snowy peaks: a ridgeline through hashed summits and saddles, roughened by a finer one,
    // lit on the faces that rise to the left; snow lies above a wavering altitude.
    auto zigzag = [](float x, float spacing, uint32_t seed, bool alternate) {
        const float u = (x + kFieldHalfWidth) / spacing;
        const int i = static_cast<int>(std::floor(u));
        auto height = [&](int k) {
            const float h = Noise::Unit(k, 0, seed);
            return alternate ? ((k % 2 == 0) ? 0.55f + 0.45f * h : 0.1f * h) : h * 2.0f - 1.0f;
        };
        const float t = u - static_cast<float>(i);
        return height(i) + (height(i + 1) - height(i)) * t;
    };
    auto massif = [&](float x) { return -5.6f + 2.3f * zigzag(x, 1.5f, 606U, true); };
    auto peaks = [&](float x) { return massif(x) + 0.16f * zigzag(x, 0.31f, 607U, false); };
    const Color rockLit = Tone::Hex(0x2A4E72), rockShade = Tone::Hex(0x17314F);
    const Color snowLit = Tone::Hex(0xE4F0FA), snowShade = Tone::Hex(0xA3BDD6);
    Brush::Ridge(canvas, peaks, [&](Vec2 p, float top) {
        // The edge between light and shade leans as it runs down from each summit, like the
        // spur of a real ridge rather than the corner of a box.
        const float x = p.x + 0.45f * (massif(p.x) - p.y);
        const bool lit = massif(x + 0.01f) > massif(x - 0.01f);
        const float snowLine = -4.35f + 0.18f * Noise::Value(p.x * 2.5f, 0.0f, 608U);
        if (p.y > snowLine) return lit ? snowLit : snowShade;
        return Tone::Darken(lit ? rockLit : rockShade, 0.3f * PM::Clamp01((top - p.y) / 1.8f));
    });
    Hills(
        canvas,
        [](float x) { return -6.6f + 0.25f * PM::Sin(1.1f * x + 0.4f) + 0.1f * PM::Sin(3.1f * x); },
        Tone::Hex(0x0A2036), 0.08f);
}

void PaintScene(int index, Canvas& canvas) {
    switch (index) {
        case 0:
            PaintDusk(canvas);
            break;
        case 1:
            PaintNight(canvas);
            break;
        case 2:
            PaintOcean(canvas);
            break;
        default:
            PaintAurora(canvas);
            break;
    }
}

}  // namespace

engine::Image BackgroundPainter::Paint(int index) {
    Canvas canvas(kWidth, kHeight, kPixelsPerUnit);
    PaintScene(index, canvas);
    return canvas.ToImage();
}

engine::Image BackgroundPainter::PaintIcon(int index) {
    // The scene is painted in field units, so a canvas of the field's shape at a lower density
    // gives the same picture small.
    const float scale = static_cast<float>(kIconWidth) / (2.0f * kFieldHalfWidth);
    Canvas canvas(kIconWidth, kIconHeight, scale);
    PaintScene(index, canvas);
    const Vec2 half{kFieldHalfWidth, kFieldHalfHeight};
    const float corner = 1.1f;
    canvas.Mask([&](Vec2 p) {
        return Sdf::Box(p, {0.0f, 0.0f}, half - Vec2{0.5f / scale, 0.5f / scale}, corner);
    });
    canvas.Fill(
        [&](Vec2 p) {
            return Sdf::Ring(Sdf::Box(p, {0.0f, 0.0f}, half - Vec2{0.3f, 0.3f}, corner - 0.2f),
                             0.1f);
        },
        [](Vec2) { return Tone::Hex(0xFFFFFF, 0.8f); });
    return canvas.ToImage();
}

}  // namespace art
