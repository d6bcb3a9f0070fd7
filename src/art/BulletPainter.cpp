#include "art/BulletPainter.h"

#include <array>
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

struct Look {
    uint32_t glow;
    uint32_t body;
};

// Glow and body colours: warm, cool and candy hues that differ at a glance.
constexpr std::array<Look, BulletPainter::kLookCount> kLooks{{
    {0xFF9A1F, 0xFFE066},  // Capsule, gold.
    {0x1FB8FF, 0x9BEBFF},  // Orb with a trail, ice blue.
    {0xFF2FB4, 0xFF9BE0},  // Dart, magenta.
    {0x2EEA6A, 0xB6FFB0},  // Twin-tipped spindle, green.
    {0xFF4A1F, 0xFFB36B},  // Fireball, red-orange.
    {0x8B5CFF, 0xD9C8FF},  // Plasma bolt, violet.
    {0x5CF0FF, 0xE0FCFF},  // Shard, crystal cyan.
    {0xFFB02E, 0xFFE8B0},  // Rivet, brass.
}};

// Lays down halo, body and core for one shape; the core is the body inset by `core` units.
template <class Distance>
void Layers(Canvas& canvas, Distance&& shape, const Look& look, float halo, float core) {
    const Vec2 h = canvas.HalfExtent();
    Brush::Glow(canvas, -h, h, shape, Tone::Hex(look.glow, 0.55f), halo);
    canvas.Fill(-h, h, shape, [&](Vec2) { return Tone::Hex(look.body); });
    canvas.Fill(
        -h, h, [&](Vec2 p) { return shape(p) + core; }, [](Vec2) { return Tone::Hex(0xFFFFFF); });
}

}  // namespace

engine::Image BulletPainter::Paint(int look) {
    Canvas canvas(kWidth, kHeight, kPixelsPerUnit);
    const Look& l = kLooks[static_cast<size_t>(look)];
    const Vec2 h = canvas.HalfExtent();
    switch (look) {
        case 0:
            Layers(
                canvas,
                [](Vec2 p) {
                    return Sdf::Capsule(p, {0.0f, -0.08f}, {0.0f, 0.08f}, 0.05f);
                },
                l, 0.035f, 0.03f);
            break;
        case 1: {
            // A fading trail below the orb, painted first so the orb sits on it.
            canvas.Fill(
                -h, h,
                [](Vec2 p) {
                    return Sdf::TaperedCapsule(p, {0.0f, 0.07f}, {0.0f, -0.17f}, 0.045f, 0.004f);
                },
                [&](Vec2 p) {
                    return Tone::Hex(l.body, PortableMath::Clamp01((p.y + 0.17f) * 4.0f) * 0.75f);
                });
            Layers(
                canvas,
                [](Vec2 p) {
                    return Sdf::Circle(p, {0.0f, 0.08f}, 0.052f);
                },
                l, 0.035f, 0.026f);
            break;
        }
        case 2: {
            const std::array<Vec2, 4> dart{
                {{0.0f, 0.16f}, {0.048f, -0.06f}, {0.0f, -0.02f}, {-0.048f, -0.06f}}};
            Layers(
                canvas, [&](Vec2 p) { return Sdf::Polygon(p, dart) - 0.006f; }, l, 0.035f, 0.016f);
            canvas.Fill(
                -h, h,
                [](Vec2 p) {
                    return Sdf::TaperedCapsule(p, {0.0f, -0.04f}, {0.0f, -0.16f}, 0.016f, 0.002f);
                },
                [&](Vec2) { return Tone::Hex(l.body, 0.8f); });
            break;
        }
        case 3:
            Layers(
                canvas,
                [](Vec2 p) {
                    // Thin at both ends, fat in the middle.
                    const float w = 0.05f * (1.0f - (p.y * p.y) / (0.15f * 0.15f));
                    return Sdf::Intersect(std::fabs(p.x) - w, std::fabs(p.y) - 0.15f);
                },
                l, 0.035f, 0.018f);
            break;
        case 4:
            Layers(
                canvas,
                [](Vec2 p) {
                    return Sdf::TaperedCapsule(p, {0.0f, 0.06f}, {0.0f, -0.12f}, 0.058f, 0.012f);
                },
                l, 0.03f, 0.034f);
            break;
        case 6: {
            // A slim crystal splinter: a hexagon drawn out along y.
            const std::vector<Vec2> shard = Sdf::RegularVertices({0.0f, 0.0f}, 0.05f, 6, 0.0f);
            Layers(
                canvas,
                [&](Vec2 p) {
                    const Vec2 q{p.x, p.y * 0.33f};
                    return Sdf::Polygon(q, shard) / 1.5f;
                },
                l, 0.035f, 0.014f);
            break;
        }
        case 7:
            // A round-nosed slug with a flat base.
            Layers(
                canvas,
                [](Vec2 p) {
                    return Sdf::Union(Sdf::Box(p, {0.0f, -0.04f}, {0.05f, 0.07f}, 0.01f),
                                      Sdf::Circle(p, {0.0f, 0.03f}, 0.05f));
                },
                l, 0.03f, 0.028f);
            break;
        default: {
            // A long diamond: a square squeezed along x, the distance rescaled to keep the
            // edge about one pixel soft.
            const std::vector<Vec2> bolt = Sdf::RegularVertices({0.0f, 0.0f}, 0.055f, 4, 0.0f);
            Layers(
                canvas,
                [&](Vec2 p) {
                    const Vec2 q{p.x, p.y * 0.4f};
                    return Sdf::Polygon(q, bolt) / 1.2f;
                },
                l, 0.035f, 0.014f);
            break;
        }
    }
    return canvas.ToImage();
}

}  // namespace art
