#include "art/EffectPainter.h"

#include <array>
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

engine::Image EffectPainter::PaintSpark() {
    Canvas canvas(kSparkPixels, kSparkPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const float outer = h.x - 1.0f / kPixelsPerUnit;
    canvas.Fill(
        -h, h, [](Vec2) { return -1.0f; },
        [&](Vec2 p) {
            const float r = p.Length() / outer;
            // A hot centre over a falloff that reaches zero before the edge of the sprite.
            const float glow = PortableMath::Clamp01(1.0f - r);
            const float core = PortableMath::Exp(-(r * r) / (0.2f * 0.2f));
            return Tone::WithAlpha(Tone::Grey(1.0f),
                                   PortableMath::Clamp01(glow * glow * 0.7f + core * 0.6f));
        });
    return canvas.ToImage();
}

engine::Image EffectPainter::PaintShard() {
    Canvas canvas(kShardPixels, kShardPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const std::array<Vec2, 4> shard{
        {{-0.02f, 0.095f}, {0.07f, -0.02f}, {0.01f, -0.095f}, {-0.075f, 0.0f}}};
    // The ridge between the two facets runs from the top tip to the bottom tip.
    const Vec2 a = shard[0];
    const Vec2 b = shard[2];
    canvas.Fill(
        -h, h, [&](Vec2 p) { return Sdf::Polygon(p, shard); },
        [&](Vec2 p) {
            const Vec2 e = b - a;
            const float side = (p.x - a.x) * e.y - (p.y - a.y) * e.x;
            return side < 0.0f ? Tone::Grey(1.0f) : Tone::Grey(0.78f);
        });
    return canvas.ToImage();
}

engine::Image EffectPainter::PaintForceField() {
    Canvas canvas(kForceFieldPixels, kForceFieldPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const float radius = 0.94f;
    const Color tint = Tone::Hex(0xA8EEFF);

    // Brighter toward the edge, where one looks through more of the bubble's skin.
    canvas.Fill(
        -h, h,
        [&](Vec2 p) {
            return Sdf::Circle(p, {0.0f, 0.0f}, radius);
        },
        [&](Vec2 p) {
            const float r = p.Length() / radius;
            const float fresnel = r * r * r * r;
            return Tone::WithAlpha(tint, 0.07f + 0.33f * fresnel);
        });

    // A faint honeycomb, visible mostly near the rim.
    const float cell = 0.16f;
    canvas.Fill(
        -h, h,
        [&](Vec2 p) {
            return Sdf::Circle(p, {0.0f, 0.0f}, radius);
        },
        [&](Vec2 p) {
            // Local position in the nearest cell of a pointy-top hexagon tiling, taken from the
            // nearer of the lattice's two offset rectangular grids.
            const Vec2 q = p / cell;
            const float sx = 1.0f;
            const float sy = 1.7320508f;
            const Vec2 a{q.x - sx * (std::floor(q.x / sx) + 0.5f),
                         q.y - sy * (std::floor(q.y / sy) + 0.5f)};
            const Vec2 o{q.x - 0.5f, q.y - sy * 0.5f};
            const Vec2 b{o.x - sx * (std::floor(o.x / sx) + 0.5f),
                         o.y - sy * (std::floor(o.y / sy) + 0.5f)};
            const Vec2 l = a.Dot(a) < b.Dot(b) ? a : b;
            // 0.5 on the cell's edge, less inside.
            const float hex =
                std::fmax(std::fabs(l.x), std::fabs(l.x) * 0.5f + std::fabs(l.y) * 0.8660254f);
            const float line = PortableMath::SmoothStep(0.43f, 0.49f, hex);
            const float r = p.Length() / radius;
            return Tone::WithAlpha(Tone::Grey(1.0f), line * 0.2f * r * r);
        });

    // The skin itself: a bright ring with a halo on both sides.
    Brush::Glow(
        canvas, -h, h,
        [&](Vec2 p) {
            return Sdf::Ring(Sdf::Circle(p, {0.0f, 0.0f}, radius), 0.012f);
        },
        Tone::WithAlpha(tint, 0.75f), 0.05f);
    canvas.Fill(
        -h, h,
        [&](Vec2 p) {
            return Sdf::Ring(Sdf::Circle(p, {0.0f, 0.0f}, radius), 0.008f);
        },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.9f); });

    // A window reflection on the upper left of the bubble.
    canvas.Fill(
        -h, h,
        [&](Vec2 p) {
            const float arc = Sdf::Ring(Sdf::Circle(p, {0.0f, 0.0f}, radius * 0.82f), 0.035f);
            const float a = PortableMath::Atan2(p.y, p.x);
            const float wedge = std::fabs(a - 2.2f) - 0.5f;
            return Sdf::Intersect(arc, wedge * radius * 0.82f);
        },
        [&](Vec2 p) {
            const float a = PortableMath::Atan2(p.y, p.x);
            const float k = PortableMath::Clamp01(1.0f - std::fabs(a - 2.2f) / 0.5f);
            return Tone::WithAlpha(Tone::Grey(1.0f), 0.65f * k);
        });
    canvas.Fill(
        -h, h,
        [&](Vec2 p) {
            return Sdf::Circle(p, {-0.36f, 0.62f}, 0.035f);
        },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.7f); });
    return canvas.ToImage();
}

engine::Image EffectPainter::PaintGemGain() {
    Canvas canvas(kGemGainPixels, kGemGainPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const Vec2 c{0.0f, 0.0f};
    const Color warm = Tone::Hex(0xFFF6D0);

    // A soft disc of light behind everything.
    Brush::Glow(
        canvas, -h, h, [&](Vec2 p) { return Sdf::Circle(p, c, 0.05f); },
        Tone::WithAlpha(warm, 0.45f), 0.24f);

    // Rays, long and short in turn, each a thin wedge fading toward its tip.
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        const float a =
            PortableMath::kTau * static_cast<float>(i) / static_cast<float>(rays) + 0.13f;
        const float len = (i % 2 == 0) ? 0.38f : 0.25f;
        const Vec2 dir{PortableMath::Cos(a), PortableMath::Sin(a)};
        const Vec2 tip = dir * len;
        const Vec2 root = dir * 0.06f;
        const Vec2 lo{std::fmin(root.x, tip.x) - 0.025f, std::fmin(root.y, tip.y) - 0.025f};
        const Vec2 hi{std::fmax(root.x, tip.x) + 0.025f, std::fmax(root.y, tip.y) + 0.025f};
        canvas.Fill(
            lo, hi, [&](Vec2 p) { return Sdf::TaperedCapsule(p, root, tip, 0.022f, 0.002f); },
            [&](Vec2 p) {
                const float t = PortableMath::Clamp01(p.Length() / len);
                return Tone::WithAlpha(warm, 0.85f * (1.0f - t * t));
            });
    }

    // A four-pointed twinkle in the middle.
    const std::vector<Vec2> star = Sdf::StarVertices(c, 0.2f, 0.045f, 4, PortableMath::kPi * 0.5f);
    const Vec2 starBox{0.2f, 0.2f};
    Brush::Glow(
        canvas, -starBox, starBox, [&](Vec2 p) { return Sdf::Polygon(p, star); },
        Tone::WithAlpha(warm, 0.6f), 0.04f);
    canvas.Fill(
        -starBox, starBox, [&](Vec2 p) { return Sdf::Polygon(p, star); },
        [](Vec2) { return Tone::Grey(1.0f); });

    // A few glints scattered by hash, the same every run.
    for (int i = 0; i < 5; ++i) {
        const float a = Noise::Unit(i, 0, 41U) * PortableMath::kTau;
        const float r = 0.22f + 0.14f * Noise::Unit(i, 1, 41U);
        const Vec2 g{PortableMath::Cos(a) * r, PortableMath::Sin(a) * r};
        const float s = 0.02f + 0.02f * Noise::Unit(i, 2, 41U);
        const std::vector<Vec2> glint = Sdf::StarVertices(g, s * 2.0f, s * 0.4f, 4, 0.0f);
        canvas.Fill(
            g - Vec2{s, s} * 2.0f, g + Vec2{s, s} * 2.0f,
            [&](Vec2 p) { return Sdf::Polygon(p, glint); },
            [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.9f); });
    }
    return canvas.ToImage();
}

}  // namespace art
