/*
 * Paints the menu pieces in code, each into a fresh canvas that is returned as an image, with no
 * state shared between calls. Shapes are signed distances, negative inside, in world units around
 * the canvas centre with y upwards; a second function gives the colour at each point. Later fills
 * lie over earlier ones, so each method works from the base shape to its highlights and the order
 * of the fills matters. Most shading runs on a value t that is clamped to 0 to 1 across the shape.
 */
#include "art/UiPainter.h"

#include <array>
#include <cmath>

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

// One pixel in world units, so that sizes can be written in pixels: 26.0f * kPx is 26 / 128, about
// 0.2.
constexpr float kPx = 1.0f / UiPainter::kPixelsPerUnit;

}  // namespace

engine::Image UiPainter::PaintButton() {
    Canvas canvas(kButtonPixels, kButtonPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    // With the one-pixel margin of `outer`, the corner takes 27 pixels, which must stay within
    // kButtonSlicePixels (32) or stretching would distort the curve.
    const float radius = 26.0f * kPx;
    const float lip = 7.0f * kPx;  // The button's visible depth below its face.
    const Vec2 outer = h - Vec2{kPx, kPx};
    // Depth: the whole shape in a darker grey, then the face raised above it.
    canvas.Fill(
        [&](Vec2 p) {
            return Sdf::Box(p, {0.0f, 0.0f}, outer, radius);
        },
        [&](Vec2 p) {
            // The grey changes over the lowest 7 pixels, the part that the face leaves uncovered,
            // and stays at 0.7 above them.
            return Tone::Mix(Tone::Grey(0.62f), Tone::Grey(0.7f),
                             PM::Clamp01((p.y + outer.y) / lip));
        });
    // Moving the centre up by half the lip and shortening the half height by the same amount keeps
    // the top edge in place and lifts the bottom by the whole lip: with outer.y at 47 pixels, the
    // face runs from -40 to 47.
    const Vec2 faceCentre{0.0f, lip * 0.5f};
    const Vec2 faceHalf{outer.x, outer.y - lip * 0.5f};
    canvas.Fill(
        [&](Vec2 p) { return Sdf::Box(p, faceCentre, faceHalf, radius); },
        [&](Vec2 p) {
            const float t = PM::Clamp01((p.y - (faceCentre.y - faceHalf.y)) / (2.0f * faceHalf.y));
            return Brush::Ramp(
                {{0.0f, Tone::Grey(0.86f)}, {0.6f, Tone::Grey(0.96f)}, {1.0f, Tone::Grey(1.0f)}},
                t);
        });
    // A bright line just inside the top of the face.
    canvas.Fill(
        [&](Vec2 p) {
            // The corner radius shrinks by the same 2.5 pixels as the box, so the line keeps an
            // even distance from the face's edge round the corners.
            const float inner = Sdf::Box(p, faceCentre, faceHalf - Vec2{2.5f * kPx, 2.5f * kPx},
                                         radius - 2.5f * kPx);
            // The second distance is negative above the face's centre, so the intersection keeps
            // the upper half of the ring.
            return Sdf::Intersect(Sdf::Ring(inner, 0.8f * kPx), -(p.y - faceCentre.y));
        },
        [](Vec2) { return Tone::Grey(1.0f, 0.9f); });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintPanel() {
    Canvas canvas(kPanelPixels, kPanelPixels, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    // Corner and margin together take 35 pixels, inside the 40 of kPanelSlicePixels.
    const float radius = 34.0f * kPx;
    const Vec2 outer = h - Vec2{kPx, kPx};
    auto shape = [&](Vec2 p) { return Sdf::Box(p, {0.0f, 0.0f}, outer, radius); };
    canvas.Fill(shape, [&](Vec2 p) {
        const float t = PM::Clamp01((p.y + outer.y) / (2.0f * outer.y));
        return Tone::Mix(Tone::Hex(0x0F1430, 0.86f), Tone::Hex(0x1D2552, 0.86f), t);
    });
    // Adding to a distance shrinks the shape, so the rim is centred 1.5 pixels inside the panel's
    // edge. Its alpha rises from 0.12 at the bottom to 0.34 at the top.
    canvas.Fill([&](Vec2 p) { return Sdf::Ring(shape(p) + 1.5f * kPx, 1.0f * kPx); },
                [&](Vec2 p) {
                    const float t = PM::Clamp01((p.y + outer.y) / (2.0f * outer.y));
                    return Tone::Grey(1.0f, 0.12f + 0.22f * t);
                });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintBarBack() {
    Canvas canvas(kBarWidth, kBarHeight, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const Vec2 outer = h - Vec2{kPx, kPx};
    // A corner radius equal to the half height turns both ends into half circles.
    auto shape = [&](Vec2 p) { return Sdf::Box(p, {0.0f, 0.0f}, outer, outer.y); };
    canvas.Fill(shape, [](Vec2) { return Tone::Hex(0x0B1026, 0.78f); });
    // An inner shadow along the top makes the track read as sunken.
    canvas.Fill(
        [&](Vec2 p) {
            // The negated copy is the same shape moved down by 3 pixels. What lies in the track
            // but outside that copy is a thin crescent under the top edge.
            return Sdf::Intersect(shape(p), -shape(p + Vec2{0.0f, 3.0f * kPx}));
        },
        [](Vec2) { return Tone::Hex(0x000000, 0.45f); });
    canvas.Fill(
        [&](Vec2 p) { return Sdf::Ring(shape(p) + 0.5f * kPx, 0.7f * kPx); },
        [&](Vec2 p) { return Tone::Grey(1.0f, 0.1f + 0.15f * PM::Clamp01(-p.y / outer.y)); });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintBarFill() {
    Canvas canvas(kBarWidth - 2 * kBarInset, kBarHeight - 2 * kBarInset, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();
    const Vec2 outer = h - Vec2{kPx, kPx};
    auto shape = [&](Vec2 p) { return Sdf::Box(p, {0.0f, 0.0f}, outer, outer.y); };
    canvas.Fill(shape, [&](Vec2 p) {
        const float t = PM::Clamp01((p.y + outer.y) / (2.0f * outer.y));
        // The stops at 0.5 and 0.52 lie close together on purpose: the jump from 0.88 to 0.96
        // reads as a crisp reflection edge across the middle.
        return Brush::Ramp({{0.0f, Tone::Grey(0.72f)},
                            {0.5f, Tone::Grey(0.88f)},
                            {0.52f, Tone::Grey(0.96f)},
                            {1.0f, Tone::Grey(1.0f)}},
                           t);
    });
    // A gloss stripe along the upper half.
    canvas.Fill(
        [&](Vec2 p) {
            // With outer.y at 15 pixels, the stripe is centred 6.75 pixels up, is 5.4 high and
            // stops 10.5 short of each end, which keeps it clear of the rounded caps.
            return Sdf::Box(p, {0.0f, outer.y * 0.45f}, {outer.x - outer.y * 0.7f, outer.y * 0.18f},
                            outer.y * 0.18f);
        },
        [](Vec2) { return Tone::Grey(1.0f, 0.7f); });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintLock() {
    Canvas canvas(kLockWidth, kLockHeight, kPixelsPerUnit);
    const Color outline = Tone::Hex(0x2A2F45);
    const float ow = 3.0f * kPx;
    const Vec2 bodyC{0.0f, -0.1f};
    const Vec2 bodyHalf{0.24f, 0.18f};
    // The area to paint, just inside the canvas, whose half size is 0.3125 by 0.375. A part moved
    // beyond these bounds would be cut off.
    const Vec2 lo{-0.31f, -0.37f};
    const Vec2 hi{0.31f, 0.37f};

    // The shackle: the upper half of a ring, carried down on both sides into the body.
    const Vec2 arcC{0.0f, 0.12f};
    const float arcR = 0.14f;
    const float thick = 0.04f;
    auto shackle = [&](Vec2 p) {
        const float arc =
            Sdf::Intersect(Sdf::Ring(Sdf::Circle(p, arcC, arcR), thick), arcC.y - p.y);
        // The legs span y from -0.08 to 0.12: they meet the arc at its centre line and reach below
        // the body's top at 0.08, so no gap shows. The body is painted afterwards and hides their
        // lower ends.
        const float legs = Sdf::Union(Sdf::Box(p, {-arcR, 0.02f}, {thick, 0.1f}),
                                      Sdf::Box(p, {arcR, 0.02f}, {thick, 0.1f}));
        return Sdf::Union(arc, legs);
    };
    Brush::Outlined(
        canvas, lo, hi, shackle,
        [&](Vec2 p) {
            // Lit from the left: s is 0.92 at the left leg's centre (x = -0.14) and 0.08 at the
            // right one's.
            const float s = PM::Clamp01(0.5f - p.x * 3.0f);
            return Tone::Mix(Tone::Grey(0.7f), Tone::Grey(0.97f), s);
        },
        outline, ow);

    auto body = [&](Vec2 p) { return Sdf::Box(p, bodyC, bodyHalf, 0.06f); };
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) {
            const float t = PM::Clamp01((p.y - (bodyC.y - bodyHalf.y)) / (2.0f * bodyHalf.y));
            return Brush::Ramp(
                {{0.0f, Tone::Grey(0.74f)}, {0.7f, Tone::Grey(0.94f)}, {1.0f, Tone::Grey(1.0f)}},
                t);
        },
        outline, ow);
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            // The ring follows the body's outline moved down by 0.02, and the second term clips it
            // to at least 0.01 inside the body. The alpha below fades it out towards the body's
            // centre, leaving a highlight near the top.
            return Sdf::Intersect(Sdf::Ring(body(p + Vec2{0.0f, 0.02f}), 0.008f), body(p) + 0.01f);
        },
        [&](Vec2 p) { return Tone::Grey(1.0f, 0.8f * PM::Clamp01((p.y - bodyC.y) * 8.0f)); });

    // The keyhole.
    const std::array<Vec2, 4> slot{
        {{-0.018f, -0.1f}, {0.018f, -0.1f}, {0.036f, -0.21f}, {-0.036f, -0.21f}}};
    // The slot starts at y = -0.1, above the circle's lowest point at -0.125, so the two join into
    // one hole. It widens downwards from 0.036 to 0.072.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            return Sdf::Union(Sdf::Circle(p, {0.0f, -0.08f}, 0.045f), Sdf::Polygon(p, slot));
        },
        [&](Vec2) { return outline; });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintRing() {
    Canvas canvas(kRingPixels, kRingPixels, kPixelsPerUnit);
    // The ring's middle line lies at 84 of the 96 pixels from centre to edge; even 9 pixels
    // further out it ends at 93, inside the canvas.
    const float radius = canvas.HalfExtent().x - 12.0f * kPx;
    canvas.Fill(
        [&](Vec2 p) {
            return Sdf::Ring(Sdf::Circle(p, {0.0f, 0.0f}, radius), 9.0f * kPx);
        },
        [&](Vec2) { return Tone::Grey(1.0f); });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintDisc() {
    Canvas canvas(kRingPixels, kRingPixels, kPixelsPerUnit);
    const float radius = canvas.HalfExtent().x - 2.0f * kPx;
    canvas.Fill(
        [&](Vec2 p) {
            return Sdf::Circle(p, {0.0f, 0.0f}, radius);
        },
        [&](Vec2 p) {
            return Tone::Mix(Tone::Grey(0.8f), Tone::Grey(1.0f),
                             PM::Clamp01(0.5f + p.y / (2.0f * radius)));
        });
    return canvas.ToImage();
}

engine::Image UiPainter::PaintGear() {
    Canvas canvas(kGearPixels, kGearPixels, kPixelsPerUnit);
    const Color outline = Tone::Hex(0x2A2F45);
    const float ow = 3.0f * kPx;
    constexpr int kTeeth = 8;
    const float step = PM::kTau / kTeeth;
    auto gear = [&](Vec2 p) {
        // The nearest tooth, turned onto the x axis.
        const float a = PM::Atan2(p.y, p.x);
        // Rounds the angle to the nearest multiple of 45 degrees. A point at 50 degrees gives 50 /
        // 45 + 0.5 = 1.61, floored to 1, so it is turned back by 45 and tested at 5 degrees. One
        // box thus serves for all eight teeth.
        const float k = std::floor(a / step + 0.5f) * step;
        const float c = PM::Cos(-k), s = PM::Sin(-k);
        const Vec2 q{p.x * c - p.y * s, p.x * s + p.y * c};
        // The tooth runs from 0.18 to 0.32 along the axis, starting inside the 0.22 disc so that
        // it joins the body.
        const float tooth = Sdf::Box(q, {0.25f, 0.0f}, {0.07f, 0.055f}, 0.015f);
        const float body = Sdf::Union(Sdf::Circle(p, {0.0f, 0.0f}, 0.22f), tooth);
        return Sdf::Subtract(body, Sdf::Circle(p, {0.0f, 0.0f}, 0.085f));
    };
    const Vec2 h = canvas.HalfExtent() - Vec2{ow, ow};
    Brush::Outlined(
        canvas, -h, h, gear,
        [&](Vec2 p) {
            // The light comes from the upper left, where p.y - p.x is largest.
            const float t = PM::Clamp01(0.5f + (p.y - p.x) * 1.4f);
            return Tone::Mix(Tone::Grey(0.72f), Tone::Grey(1.0f), t);
        },
        outline, ow);
    return canvas.ToImage();
}

engine::Image UiPainter::PaintShade() {
    Canvas canvas(kShadeWidth, kShadeHeight, kPixelsPerUnit);
    const float top = canvas.HalfExtent().y;
    // A constant negative distance counts every point as inside, so the gradient covers the whole
    // canvas.
    canvas.Fill([](Vec2) { return -1.0f; },
                [&](Vec2 p) {
                    const float t = PM::Clamp01((p.y + top) / (2.0f * top));
                    // The clear stops keep the same dark colour and change the alpha alone, so the
                    // fade does not shift in hue. Nothing depends on x, which is why four pixels
                    // of width are enough.
                    return Brush::Ramp({{0.0f, Tone::Hex(0x05060F, 0.6f)},
                                        {0.3f, Tone::Hex(0x05060F, 0.0f)},
                                        {0.62f, Tone::Hex(0x05060F, 0.0f)},
                                        {1.0f, Tone::Hex(0x05060F, 0.55f)}},
                                       t);
                });
    return canvas.ToImage();
}

}  // namespace art
