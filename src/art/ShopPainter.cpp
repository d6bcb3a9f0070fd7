/*
 * Draws shop pictures in code: a glowing frame, three upgrade icons and a dark silhouette made
 * from an existing image. The frame and icons start on a fresh canvas, describe shapes as distance
 * functions in units with y up, paint them back to front and convert the canvas to an image at the
 * end. Silhouette skips the canvas and reads finished pixels instead. No state is kept between
 * calls, so they can run in any order.
 */
#include "art/ShopPainter.h"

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
using PM = PortableMath;

namespace {

// One pixel in units. Sizes written as a multiple of this keep their pixel width if the scale
// changes, while plain unit sizes grow or shrink with it.
constexpr float kPx = 1.0f / ShopPainter::kPixelsPerUnit;
const Color kInk = Tone::Hex(0x1E2238);

// Lit from the upper left, like every other picture of the game.
Color Lit(const Color& light, const Color& dark, Vec2 p, float size) {
    // The blend follows the diagonal: at the origin it is 0.5, and it reaches full light where y -
    // x equals size and full dark where it equals -size.
    return Tone::Mix(dark, light, PM::Clamp01(0.5f + (p.y - p.x) * 0.5f / size));
}

}  // namespace

engine::Image ShopPainter::PaintOutline() {
    Canvas canvas(kOutlinePixels, kOutlinePixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const float radius = 28.0f * kPx;
    auto shape = [&](Vec2 p) {
        // Pulled in 5 pixels from the canvas edge to leave room outside the outline for the band.
        return Sdf::Box(p, {0.0f, 0.0f}, h - Vec2{5 * kPx, 5 * kPx}, radius);
    };
    // A soft glow outside, then a solid band.
    Brush::Glow(
        canvas, -h, h, [&](Vec2 p) { return Sdf::Ring(shape(p), 2.5f * kPx); },
        Tone::Grey(1.0f, 0.45f), 4.0f * kPx);
    canvas.Fill([&](Vec2 p) { return Sdf::Ring(shape(p), 3.0f * kPx); },
                [](Vec2) { return Tone::Grey(1.0f); });
    return canvas.ToImage();
}

engine::Image ShopPainter::PaintFireSpeedIcon() {
    // Three chevrons rising: shots a second.
    Canvas canvas(kIconPixels, kIconPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const Color light = Tone::Hex(0xFFF3B0), dark = Tone::Hex(0xF08A1C);
    for (int i = 0; i < 3; ++i) {
        // The feet sit at -0.26, -0.05 and 0.16. Shading uses canvas coordinates, so the stack
        // shares one gradient and the top chevron comes out lightest.
        const float y = -0.26f + 0.21f * static_cast<float>(i);
        auto chevron = [&](Vec2 p) {
            return Sdf::Union(Sdf::Capsule(p, {-0.28f, y}, {0.0f, y + 0.2f}, 0.055f),
                              Sdf::Capsule(p, {0.0f, y + 0.2f}, {0.28f, y}, 0.055f));
        };
        Brush::Outlined(
            canvas, -h, h, chevron, [&](Vec2 p) { return Lit(light, dark, p, 0.35f); }, kInk,
            4.0f * kPx);
    }
    return canvas.ToImage();
}

engine::Image ShopPainter::PaintFirePowerIcon() {
    // A bullet with a burst behind it: the punch of each shot.
    Canvas canvas(kIconPixels, kIconPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const std::vector<Vec2> burst = Sdf::StarVertices({0.0f, -0.12f}, 0.36f, 0.18f, 8, 0.2f);
    // The burst must go down before the shell, which covers its middle.
    Brush::Outlined(
        canvas, -h, h, [&](Vec2 p) { return Sdf::Polygon(p, burst); },
        [&](Vec2 p) { return Lit(Tone::Hex(0xFFD36B), Tone::Hex(0xE0402A), p, 0.4f); }, kInk,
        4.0f * kPx);
    auto shell = [](Vec2 p) {
        // The body ends at y = -0.02 + 0.2 = 0.18, exactly where the nose circle is centred, and
        // both are 0.1 wide to each side, so they join flush.
        return Sdf::Union(Sdf::Box(p, {0.0f, -0.02f}, {0.1f, 0.2f}, 0.02f),
                          Sdf::Circle(p, {0.0f, 0.18f}, 0.1f));
    };
    Brush::Outlined(
        canvas, -h, h, shell,
        [&](Vec2 p) {
            // Runs from light at the left edge (x = -0.1 gives 1) to dark at the right (x = 0.1
            // gives 0).
            return Tone::Mix(Tone::Hex(0x8A93B0), Tone::Hex(0xF4F6FF),
                             PM::Clamp01(0.5f - p.x * 5.0f));
        },
        kInk, 4.0f * kPx);
    return canvas.ToImage();
}

engine::Image ShopPainter::PaintGoldMultiplierIcon() {
    // Two gems stacked with a plus: more gold from every coin.
    Canvas canvas(kIconPixels, kIconPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    auto gem = [&](Vec2 c, float r, const Color& light, const Color& dark) {
        const std::vector<Vec2> v = Sdf::RegularVertices(c, r, 6, PM::kPi / 6.0f);
        Brush::Outlined(
            canvas, -h, h, [&](Vec2 p) { return Sdf::Polygon(p, v); },
            [&](Vec2 p) { return Lit(light, dark, p - c, r); }, kInk, 4.0f * kPx);
        canvas.Fill(
            -h, h,
            [&](Vec2 p) {
                return Sdf::Circle(p, c + Vec2{-r * 0.35f, r * 0.35f}, r * 0.16f);
            },
            [](Vec2) { return Tone::Grey(1.0f, 0.85f); });
    };
    // Order matters: the smaller gem overlaps the larger one and is painted over it.
    gem({-0.12f, -0.1f}, 0.26f, Tone::Hex(0xFFF1A6), Tone::Hex(0xD08A0A));
    gem({0.16f, 0.12f}, 0.18f, Tone::Hex(0xFFF1A6), Tone::Hex(0xD08A0A));
    auto plus = [](Vec2 p) {
        return Sdf::Union(Sdf::Box(p, {0.28f, -0.26f}, {0.12f, 0.035f}, 0.02f),
                          Sdf::Box(p, {0.28f, -0.26f}, {0.035f, 0.12f}, 0.02f));
    };
    Brush::Outlined(
        canvas, -h, h, plus, [](Vec2) { return Tone::Hex(0x9BF28A); }, kInk, 4.0f * kPx);
    return canvas.ToImage();
}

// Keeps the picture's alpha and replaces its colours with two flat bluish greys, so soft edges
// stay soft.
engine::Image ShopPainter::Silhouette(const engine::Image& picture) {
    engine::Image out(picture.width, picture.height);
    auto alphaAt = [&](int x, int y) -> int {
        // Outside counts as transparent, so a shape touching the top or left border still gets its
        // rim.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
        return static_cast<int>(picture.At(x, y) >> 24);
    };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int a = alphaAt(x, y);
            if (a == 0) continue;
            // A rim where the shape meets the air above it, lit from the top.
            const bool rim = alphaAt(x, y - 3) < 128 || alphaAt(x - 3, y) < 128;
            // The largest channel is 120 + 26 = 146, so the additions below fit in a byte.
            const uint8_t v = rim ? 120 : 58;
            out.At(x, y) = engine::PackRGBA(v, static_cast<uint8_t>(v + 6),
                                            static_cast<uint8_t>(v + 26), static_cast<uint8_t>(a));
        }
    }
    return out;
}

}  // namespace art
