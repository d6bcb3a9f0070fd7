/*
 * Draws the cannon looks by filling distance functions on one canvas, back to front. BarrelsOf
 * holds the barrel geometry: Paint passes it to the painter of the chosen look and Muzzles returns
 * its tips, so the picture and the firing points agree. Each painter draws its barrels before the
 * body that overlaps their roots, and leaves trim and small details until after the body they sit
 * on, because later fills land on top. The Draw helpers work out a distance and a shade for one
 * part and hand both to Brush for outlining.
 */
#include "art/ShooterPainter.h"

#include <algorithm>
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

// In canvas units. Small parts take a fraction of it so that the line does not swamp them: studs
// use 0.75 of it, or 0.024.
constexpr float kOutline = 0.032f;

// A barrel from its root, hidden behind the base, to the tip where bullets leave it.
struct Barrel {
    // Root and tip must differ, because Frame divides by the distance between them.
    Vec2 root;
    Vec2 tip;
    // The width runs linearly from root to tip: 0.075 and 0.05 give 0.0625 halfway. Both must be
    // above zero, since DrawBarrel divides by the width at each height.
    float rootHalfWidth;
    float tipHalfWidth;
};

using Barrels = std::array<Barrel, 3>;

// Index 0 is the left barrel, 1 the middle and 2 the right, and the outer two mirror each other
// about x = 0. Moving a tip here moves both the drawn barrel and the point that Muzzles reports.
// Looks without a case of their own, 5 among them, get the candy set.
Barrels BarrelsOf(int look) {
    switch (look) {
        case 0:  // Classic wheeled cannon.
            return {{{{-0.30f, -0.15f}, {-0.30f, 0.40f}, 0.075f, 0.075f},
                     {{0.0f, -0.10f}, {0.0f, 0.54f}, 0.09f, 0.09f},
                     {{0.30f, -0.15f}, {0.30f, 0.40f}, 0.075f, 0.075f}}};
        case 1:  // Tank.
            return {{{{-0.22f, -0.05f}, {-0.22f, 0.42f}, 0.05f, 0.05f},
                     {{0.0f, 0.0f}, {0.0f, 0.55f}, 0.065f, 0.065f},
                     {{0.22f, -0.05f}, {0.22f, 0.42f}, 0.05f, 0.05f}}};
        case 2:  // Hover saucer, barrels fanned out.
            // The outer barrels lean because root and tip differ in x: the left one runs along
            // (-0.30, 0.49), a length of about 0.574.
            return {{{{-0.14f, -0.12f}, {-0.44f, 0.37f}, 0.075f, 0.05f},
                     {{0.0f, -0.05f}, {0.0f, 0.55f}, 0.085f, 0.06f},
                     {{0.14f, -0.12f}, {0.44f, 0.37f}, 0.075f, 0.05f}}};
        case 3:  // Royal: gold barrels with flared mouths.
            return {{{{-0.34f, -0.12f}, {-0.34f, 0.42f}, 0.06f, 0.06f},
                     {{0.0f, -0.05f}, {0.0f, 0.55f}, 0.075f, 0.075f},
                     {{0.34f, -0.12f}, {0.34f, 0.42f}, 0.06f, 0.06f}}};
        case 4:  // Rocket launcher tubes.
            return {{{{-0.36f, -0.20f}, {-0.36f, 0.36f}, 0.07f, 0.07f},
                     {{0.0f, -0.10f}, {0.0f, 0.54f}, 0.085f, 0.085f},
                     {{0.36f, -0.20f}, {0.36f, 0.36f}, 0.07f, 0.07f}}};
        case 6:  // Crystal: faceted prisms, the side ones leaning out.
            return {{{{-0.18f, -0.14f}, {-0.38f, 0.40f}, 0.07f, 0.045f},
                     {{0.0f, -0.08f}, {0.0f, 0.56f}, 0.085f, 0.05f},
                     {{0.18f, -0.14f}, {0.38f, 0.40f}, 0.07f, 0.045f}}};
        case 7:  // Brass steam engine: stout pipes with riveted bands.
            return {{{{-0.30f, -0.18f}, {-0.30f, 0.38f}, 0.08f, 0.08f},
                     {{0.0f, -0.12f}, {0.0f, 0.52f}, 0.095f, 0.095f},
                     {{0.30f, -0.18f}, {0.30f, 0.38f}, 0.08f, 0.08f}}};
        default:  // Candy: round-ended striped tubes.
            return {{{{-0.32f, -0.15f}, {-0.32f, 0.38f}, 0.075f, 0.075f},
                     {{0.0f, -0.10f}, {0.0f, 0.54f}, 0.085f, 0.085f},
                     {{0.32f, -0.15f}, {0.32f, 0.38f}, 0.075f, 0.075f}}};
    }
}

// A barrel's own frame: x across it (negative on its left), y along it from the root.
struct Frame {
    Vec2 origin;
    Vec2 along;
    Vec2 across;
    float length;

    explicit Frame(const Barrel& b) : origin(b.root) {
        const Vec2 d = b.tip - b.root;
        length = d.Length();
        along = d / length;
        // A quarter turn clockwise from `along`, so positive x is on the right when looking from
        // root to tip. An upright barrel has along (0, 1) and across (1, 0).
        across = {along.y, -along.x};
    }
    // The two axes are perpendicular and of unit length, so distances measured in this frame equal
    // distances on the canvas. That is why the shape functions can be evaluated on local points.
    Vec2 Local(Vec2 p) const {
        const Vec2 q = p - origin;
        return {q.Dot(across), q.Dot(along)};
    }
};

// Writes to `lo` and `hi` a box that holds the barrel however it leans: the larger half width is
// added on all four sides, which is enough for the corners of a slanted end. `grow` makes room for
// parts that stick out further than the barrel.
void Bounds(const Barrel& b, float grow, Vec2& lo, Vec2& hi) {
    const float w = std::max(b.rootHalfWidth, b.tipHalfWidth) + grow;
    lo = {std::min(b.root.x, b.tip.x) - w, std::min(b.root.y, b.tip.y) - w};
    hi = {std::max(b.root.x, b.tip.x) + w, std::max(b.root.y, b.tip.y) + w};
}

// Light from the upper left across a round tube: a bright streak left of centre, the right side
// turning into shade. `s` runs from -1 (left edge) to 1 (right edge).
Color TubeShade(const Color& light, const Color& base, const Color& dark, float s) {
    // The lightest stop is at -0.45 rather than on the left edge, so the tube seems to curve away
    // on both sides.
    const Color body =
        Brush::Ramp({{-1.0f, base}, {-0.45f, light}, {0.05f, base}, {1.0f, dark}}, s);
    // A triangular pulse centred on s = -0.5. At s = -0.43 it is 0.5, which lightens the body by
    // 0.275, and at -0.36 it has faded out.
    const float streak = PortableMath::Clamp01(1.0f - std::fabs(s + 0.5f) / 0.14f);
    return Tone::Lighten(body, 0.55f * streak);
}

// Top-lit body colour between `bottom` and `top` heights.
Color BodyShade(const Color& light, const Color& base, const Color& dark, float y, float bottom,
                float top) {
    // Clamping lets a caller pass limits tighter than its shape; whatever sticks out takes the end
    // colours. `top` must be above `bottom`. With limits -0.47 and -0.13, y = -0.30 gives t = 0.5,
    // just short of the plain base colour at 0.55.
    const float t = PortableMath::Clamp01((y - bottom) / (top - bottom));
    return Brush::Ramp(
        {{0.0f, dark}, {0.55f, base}, {0.85f, light}, {1.0f, Tone::Lighten(light, 0.3f)}}, t);
}

// Three tones of one material. TubeShade spreads them across a barrel and BodyShade spreads them
// from bottom to top, so one set can serve both.
struct TubeColors {
    Color light;
    Color base;
    Color dark;
};

// A straight or tapered barrel with square shoulders, `bevel` units of corner rounding.
void DrawBarrel(Canvas& canvas, const Barrel& b, const TubeColors& c, const Color& outline,
                float bevel) {
    const Frame f(b);
    const float wide = std::max(b.rootHalfWidth, b.tipHalfWidth);
    // Half width at `u` units from the root. The clamp holds the end values beyond either end, so
    // points outside the barrel cannot push the width down to zero and break the divisions below.
    auto halfWidth = [&](float u) {
        const float k = PortableMath::Clamp01(u / f.length);
        return b.rootHalfWidth + (b.tipHalfWidth - b.rootHalfWidth) * k;
    };
    // Narrowing x by the local width turns a box into the taper; the distance stays close to
    // true for the gentle tapers used.
    auto distance = [&](Vec2 p) {
        // At the tip of a leaning hover barrel w is 0.05 and wide is 0.075, so l.x = 0.05 is
        // stretched to 0.075, exactly the side of the box. The box is centred at half the length
        // because the frame starts at the root.
        const Vec2 l = f.Local(p);
        const float w = halfWidth(l.y);
        return Sdf::Box({l.x * wide / w, l.y}, {0.0f, f.length * 0.5f}, {wide, f.length * 0.5f},
                        bevel);
    };
    Vec2 lo, hi;
    Bounds(b, 0.0f, lo, hi);
    Brush::Outlined(
        canvas, lo, hi, distance,
        [&](Vec2 p) {
            const Vec2 l = f.Local(p);
            // Dividing by the width at this height keeps s at -1 and 1 on the edges all the way
            // up, so the bright streak narrows along with the taper.
            return TubeShade(c.light, c.base, c.dark, l.x / halfWidth(l.y));
        },
        outline, kOutline);
}

// A band around a barrel from `from` to `to` units along it, wider than the barrel by `extra`.
void DrawCollar(Canvas& canvas, const Barrel& b, float from, float to, float extra,
                const TubeColors& c, const Color& outline) {
    const Frame f(b);
    auto halfWidth = [&](float u) {
        const float k = PortableMath::Clamp01(u / f.length);
        return b.rootHalfWidth + (b.tipHalfWidth - b.rootHalfWidth) * k + extra;
    };
    // The width is taken once, at the middle of the band, so a collar keeps straight sides even on
    // a tapered barrel. For the hover's outer barrels the middle lies at about 0.544 of 0.574
    // units, giving 0.051 plus the extra 0.012, or about 0.063.
    const float w = halfWidth((from + to) * 0.5f);
    auto distance = [&](Vec2 p) {
        const Vec2 l = f.Local(p);
        return Sdf::Box(l, {0.0f, (from + to) * 0.5f}, {w, (to - from) * 0.5f}, 0.015f);
    };
    Vec2 lo, hi;
    // The box must grow by at least `extra`, or the sides of the collar would fall outside it;
    // 0.02 more leaves some slack.
    Bounds(b, extra + 0.02f, lo, hi);
    Brush::Outlined(
        canvas, lo, hi, distance,
        [&](Vec2 p) { return TubeShade(c.light, c.base, c.dark, f.Local(p).x / w); }, outline,
        kOutline);
}

// A small disc with an outline and a glint: hub caps, gems, lamps.
void DrawStud(Canvas& canvas, Vec2 centre, float radius, const Color& color, const Color& outline) {
    // The box allows for the outline around the disc, and the glint below reuses it.
    const Vec2 r{radius + kOutline, radius + kOutline};
    Brush::Outlined(
        canvas, centre - r, centre + r, [&](Vec2 p) { return Sdf::Circle(p, centre, radius); },
        [&](Vec2 p) {
            // Adding (radius, -radius) * 0.4 measures from a point up and left of the centre, so
            // the light spot sits there. The far rim at the lower right is about 1.57 radii away,
            // which nearly uses up the range of 1.6 and so gets almost the darkest tone.
            const float t = PortableMath::Clamp01(
                (p - centre + Vec2{radius, -radius} * 0.4f).Length() / (radius * 1.6f));
            return Tone::Mix(Tone::Lighten(color, 0.45f), Tone::Darken(color, 0.2f), t);
        },
        outline, kOutline * 0.75f);
    // The glint's centre is about 0.54 radii out and its own radius is 0.28, so it ends at about
    // 0.82 radii and stays clear of the rim.
    const Vec2 glint = centre + Vec2{-radius, radius} * 0.38f;
    canvas.Fill(
        centre - r, centre + r, [&](Vec2 p) { return Sdf::Circle(p, glint, radius * 0.28f); },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.85f); });
}

// A thin highlight along the top of a body, inside its outline.
template <class Distance>
void DrawSheen(Canvas& canvas, Vec2 lo, Vec2 hi, Distance&& body, float offset) {
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            return Sdf::Intersect(Sdf::Ring(body(p + Vec2{0.0f, offset}), 0.012f), body(p));
        },
        [&](Vec2 p) {
            // The opacity depends on the height in the canvas, not within the body: it is 0 at y =
            // -0.6, 0.275 at y = -0.35, and the full 0.55 from y = -0.1 upward.
            return Tone::WithAlpha(Tone::Grey(1.0f),
                                   0.55f * PortableMath::Clamp01(p.y * 2.0f + 1.2f));
        });
}

void PaintClassic(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x1C1F3A);
    const TubeColors steel{Tone::Hex(0xF4F7FF), Tone::Hex(0xC9D2E6), Tone::Hex(0x7D88A6)};
    const TubeColors ring{Tone::Hex(0x9AA6C4), Tone::Hex(0x5C6788), Tone::Hex(0x343D58)};
    const Color red = Tone::Hex(0xFF4B4B), redLight = Tone::Hex(0xFF8A78),
                redDark = Tone::Hex(0xC42A3C);

    // The outer barrels go first and the middle one last, so the middle one lies on top wherever
    // they or their outlines touch. The other painters keep this order too.
    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, steel, outline, 0.02f);
        const float len = (b.tip - b.root).Length();
        // Collar positions count from the root, so ending at `len` puts the rim on the muzzle
        // point. The middle barrel is 0.64 long and its ring covers 0.565 to 0.64.
        DrawCollar(canvas, b, len - 0.075f, len, 0.018f, ring, outline);
    }

    const Vec2 domeC{0.0f, -0.16f};
    auto dome = [&](Vec2 p) { return Sdf::Circle(p, domeC, 0.26f); };
    Brush::Outlined(
        canvas, {-0.3f, -0.45f}, {0.3f, 0.12f}, dome,
        [&](Vec2 p) { return BodyShade(redLight, red, redDark, p.y, -0.3f, 0.1f); }, outline,
        kOutline);
    DrawSheen(canvas, {-0.3f, -0.45f}, {0.3f, 0.12f}, dome, -0.03f);

    // The top of this box is at y = -0.13 and the outer barrels start at -0.15, so just 0.02 of
    // overlap hides their square roots. Raising those roots or lowering the box would expose them.
    auto body = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.30f}, {0.56f, 0.17f}, 0.14f); };
    const Vec2 lo{-0.58f, -0.5f}, hi{0.58f, -0.1f};
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) { return BodyShade(redLight, red, redDark, p.y, -0.47f, -0.13f); }, outline,
        kOutline);
    DrawSheen(canvas, lo, hi, body, -0.03f);
    const Color stripe = Tone::Hex(0xFFD23F);
    // The second distance is a level band from y = -0.362 to -0.298. Intersecting it with the body
    // makes the stripe's ends follow the body's outline.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Intersect(body(p), std::fabs(p.y + 0.33f) - 0.032f); },
        [&](Vec2 p) {
            // The stripe is pale down to y = -0.31 and reaches its full yellow about 0.033 lower,
            // where the factor of 30 brings the mix to 1.
            return Tone::Mix(Tone::Hex(0xFFE98A), stripe,
                             PortableMath::Clamp01((-0.31f - p.y) * 30.0f));
        });

    const Color tyre = Tone::Hex(0x2B2F45);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 c{0.40f * side, -0.44f};
        auto wheel = [&](Vec2 p) { return Sdf::Circle(p, c, 0.12f); };
        Brush::Outlined(
            canvas, c - Vec2{0.13f, 0.13f}, c + Vec2{0.13f, 0.13f}, wheel,
            [&](Vec2 p) {
                // Across the wheel's height of 0.24 the mix runs from 0.02 at the top to 0.98 at
                // the bottom, which uses nearly the whole range between the two greys.
                return Tone::Mix(Tone::Hex(0x4A5070), tyre,
                                 PortableMath::Clamp01(0.5f - (p.y - c.y) * 4.0f));
            },
            outline, kOutline);
        // Drawn after its wheel, since the hub cap shares the wheel's centre and would be covered
        // otherwise.
        DrawStud(canvas, c, 0.055f, Tone::Hex(0xFFC83A), outline);
    }
}

void PaintTank(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x132018);
    const TubeColors gun{Tone::Hex(0xB5C0CF), Tone::Hex(0x6F7A8A), Tone::Hex(0x3C4452)};
    const TubeColors brake{Tone::Hex(0x8F9AAB), Tone::Hex(0x4F5868), Tone::Hex(0x2A303B)};
    const Color green = Tone::Hex(0x5CC639), greenLight = Tone::Hex(0x9BE86A),
                greenDark = Tone::Hex(0x35902A);

    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, gun, outline, 0.008f);
        const float len = (b.tip - b.root).Length();
        DrawCollar(canvas, b, len - 0.08f, len, 0.025f, brake, outline);
    }

    // The turret reaches up to y = 0.09 while the barrels start at -0.05 and 0, so their roots
    // stay behind it.
    auto turret = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.03f}, {0.30f, 0.12f}, 0.10f); };
    Brush::Outlined(
        canvas, {-0.32f, -0.17f}, {0.32f, 0.11f}, turret,
        [&](Vec2 p) { return BodyShade(greenLight, green, greenDark, p.y, -0.15f, 0.09f); },
        outline, kOutline);
    DrawSheen(canvas, {-0.32f, -0.17f}, {0.32f, 0.11f}, turret, -0.025f);

    const std::array<Vec2, 4> hull{
        {{-0.60f, -0.37f}, {0.60f, -0.37f}, {0.46f, -0.11f}, {-0.46f, -0.11f}}};
    // Subtracting from a distance moves the edge outward and rounds the corners. Here the hull
    // grows by 0.02 to span y from -0.39 to -0.09, and the box passed to Outlined has to include
    // that growth.
    auto hullD = [&](Vec2 p) { return Sdf::Polygon(p, hull) - 0.02f; };
    Brush::Outlined(
        canvas, {-0.62f, -0.4f}, {0.62f, -0.08f}, hullD,
        [&](Vec2 p) { return BodyShade(greenLight, green, greenDark, p.y, -0.37f, -0.1f); },
        outline, kOutline);
    // An angle of a quarter turn points the first tip straight up; at angle 0 the five-pointed
    // star would lie on its side.
    const std::vector<Vec2> star =
        Sdf::StarVertices({0.0f, -0.24f}, 0.085f, 0.036f, 5, PortableMath::kPi * 0.5f);
    canvas.Fill(
        {-0.1f, -0.34f}, {0.1f, -0.14f}, [&](Vec2 p) { return Sdf::Polygon(p, star); },
        [](Vec2) { return Tone::Hex(0xFFF4C2); });

    const Color treadDark = Tone::Hex(0x2B3039), treadLight = Tone::Hex(0x4C5462);
    auto tread = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.46f}, {0.62f, 0.09f}, 0.09f); };
    Brush::Outlined(
        canvas, {-0.64f, -0.57f}, {0.64f, -0.35f}, tread,
        [&](Vec2 p) {
            // Cleats along the track.
            const float cleat = PortableMath::Fract((p.x + 0.62f) / 0.07f) < 0.45f ? 0.0f : 1.0f;
            // The first 45% of each 0.07 stretch stays dark and the rest moves 35% toward the
            // light tone. Adding 0.62, the half length of the track, starts the pattern at its
            // left end.
            return Tone::Mix(treadDark, treadLight, 0.35f * cleat);
        },
        outline, kOutline);
    for (int i = 0; i < 5; ++i) {
        // The centres run from -0.46 to 0.46 in steps of 0.23, which is symmetric for exactly five
        // wheels; another count needs a new start or step.
        const Vec2 c{-0.46f + 0.23f * static_cast<float>(i), -0.46f};
        DrawStud(canvas, c, 0.05f, Tone::Hex(0xAEB7C6), outline);
    }
}

void PaintHover(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x0C3550);
    const TubeColors shell{Tone::Hex(0xFFFFFF), Tone::Hex(0xD8F4FF), Tone::Hex(0x86C4DE)};
    const TubeColors energy{Tone::Hex(0xC8FCFF), Tone::Hex(0x36E6FF), Tone::Hex(0x0E9CC4)};
    const Color cyan = Tone::Hex(0x3CF0FF);

    // The glow comes before everything else so that the saucer, whose underside is at y = -0.48,
    // covers its upper part and the light seems to come from beneath.
    Brush::Glow(
        canvas, {-0.44f, -0.56f}, {0.44f, -0.44f},
        [](Vec2 p) {
            return Sdf::Ellipse(p, {0.0f, -0.50f}, {0.40f, 0.035f});
        },
        Tone::WithAlpha(cyan, 0.75f), 0.09f);

    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, shell, outline, 0.03f);
        const float len = (b.tip - b.root).Length();
        DrawCollar(canvas, b, len - 0.06f, len, 0.012f, energy, outline);
    }

    const Vec2 domeC{0.0f, -0.22f};
    // The dome hides the barrel roots: the outer ones lie about 0.172 from its centre, and even
    // with their half width of 0.075 they stay within the radius of 0.25.
    auto dome = [&](Vec2 p) { return Sdf::Circle(p, domeC, 0.25f); };
    Brush::Outlined(
        canvas, {-0.27f, -0.5f}, {0.27f, 0.05f}, dome,
        [&](Vec2 p) {
            // Shading spreads from a point up and left of the dome's centre, which makes it look
            // like lit glass. The centre itself is about 0.144 away, so t = 0.45, a little past
            // the middle stop.
            const float t = PortableMath::Clamp01((p - Vec2{-0.08f, -0.1f}).Length() / 0.32f);
            return Brush::Ramp({{0.0f, Tone::Hex(0xD6FBFF)},
                                {0.4f, Tone::Hex(0x6FE3FF)},
                                {1.0f, Tone::Hex(0x1F8FC0)}},
                               t);
        },
        outline, kOutline);
    canvas.Fill(
        {-0.2f, -0.2f}, {0.05f, 0.05f},
        [&](Vec2 p) {
            // Cuts a thin ring down to an arc. The slanted line keeps points where y + 0.4x is at
            // least -0.14: the top of the ring at (0, -0.04) gives -0.10 and stays, while the
            // bottom at (0, -0.40) gives 0.26 and goes.
            return Sdf::Intersect(Sdf::Ring(Sdf::Circle(p, domeC, 0.18f), 0.022f),
                                  -(p.y + p.x * 0.4f + 0.14f));
        },
        [](Vec2) { return Tone::WithAlpha(Tone::Grey(1.0f), 0.8f); });

    auto saucer = [](Vec2 p) { return Sdf::Ellipse(p, {0.0f, -0.34f}, {0.66f, 0.14f}); };
    const Vec2 lo{-0.68f, -0.5f}, hi{0.68f, -0.18f};
    Brush::Outlined(
        canvas, lo, hi, saucer,
        [&](Vec2 p) { return BodyShade(shell.light, shell.base, shell.dark, p.y, -0.48f, -0.2f); },
        outline, kOutline);
    DrawSheen(canvas, lo, hi, saucer, -0.025f);
    // A belt from y = -0.396 to -0.344, trimmed by the saucer so that its ends follow the curve.
    // The lamps below sit on its centre line.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Intersect(saucer(p), std::fabs(p.y + 0.37f) - 0.026f); },
        [](Vec2) { return Tone::Hex(0x2AA9D8); });
    for (int i = -2; i <= 2; ++i) {
        const Vec2 c{0.22f * static_cast<float>(i), -0.37f};
        // The coloured halo goes down first and the smaller white core on top of it, so the lamp
        // looks brightest in the middle.
        Brush::Glow(
            canvas, c - Vec2{0.03f, 0.03f}, c + Vec2{0.03f, 0.03f},
            [&](Vec2 p) { return Sdf::Circle(p, c, 0.022f); }, Tone::Hex(0xFFF3A0), 0.035f);
        canvas.Fill(
            c - Vec2{0.03f, 0.03f}, c + Vec2{0.03f, 0.03f},
            [&](Vec2 p) { return Sdf::Circle(p, c, 0.016f); },
            [](Vec2) { return Tone::Grey(1.0f); });
    }
}

void PaintRoyal(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x24104A);
    const TubeColors gold{Tone::Hex(0xFFF3B0), Tone::Hex(0xFFC93A), Tone::Hex(0xC27D08)};
    const TubeColors goldDeep{Tone::Hex(0xFFE07A), Tone::Hex(0xE7A21C), Tone::Hex(0x9A5E04)};
    const Color purple = Tone::Hex(0x8A4DFF), purpleLight = Tone::Hex(0xBE92FF),
                purpleDark = Tone::Hex(0x5426BE);

    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, gold, outline, 0.02f);
        const float len = (b.tip - b.root).Length();
        // Placed by a fraction of the length, so the band sits at the same proportion on long and
        // short barrels. On the middle one, 0.60 long, it covers 0.27 to 0.32.
        DrawCollar(canvas, b, len * 0.45f, len * 0.45f + 0.05f, 0.012f, goldDeep, outline);
        // A flared mouth: a short trapezoid wider at the tip.
        const Frame f(b);
        const float w = b.tipHalfWidth;
        // The corners are in the barrel's own frame, which is why the distance below takes the
        // local point. On the middle barrel the mouth widens from 0.08 to 0.115 either side of the
        // axis over its last 0.09 units.
        const std::array<Vec2, 4> flare{{{-w - 0.005f, len - 0.09f},
                                         {w + 0.005f, len - 0.09f},
                                         {w + 0.04f, len},
                                         {-w - 0.04f, len}}};
        Vec2 lo, hi;
        // The flare sticks out 0.04 at the tip plus 0.008 of rounding, so the barrel's box grows
        // by 0.06 to hold it.
        Bounds(b, 0.06f, lo, hi);
        Brush::Outlined(
            canvas, lo, hi, [&](Vec2 p) { return Sdf::Polygon(f.Local(p), flare) - 0.008f; },
            [&](Vec2 p) {
                // Dividing by the widest half width keeps s close to the range -1 to 1 at the
                // mouth. At the narrow end of the middle barrel the edges reach about 0.7, so the
                // darkest shade is missing there.
                return TubeShade(gold.light, gold.base, gold.dark, f.Local(p).x / (w + 0.04f));
            },
            outline, kOutline);
    }

    auto dome = [](Vec2 p) { return Sdf::Ellipse(p, {0.0f, -0.16f}, {0.36f, 0.15f}); };
    Brush::Outlined(
        canvas, {-0.38f, -0.33f}, {0.38f, 0.0f}, dome,
        [&](Vec2 p) { return BodyShade(gold.light, gold.base, gold.dark, p.y, -0.28f, -0.02f); },
        outline, kOutline);

    // The corner radius equals the half height, which turns both ends into half circles.
    auto body = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.35f}, {0.60f, 0.19f}, 0.19f); };
    const Vec2 lo{-0.62f, -0.56f}, hi{0.62f, -0.14f};
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) { return BodyShade(purpleLight, purple, purpleDark, p.y, -0.54f, -0.16f); },
        outline, kOutline);
    DrawSheen(canvas, lo, hi, body, -0.03f);
    // The shading limits are the edges of the band itself, so the whole range from dark to light
    // gold fits into its 0.1 units.
    canvas.Fill(
        lo, hi, [&](Vec2 p) { return Sdf::Intersect(body(p), std::fabs(p.y + 0.37f) - 0.05f); },
        [&](Vec2 p) { return BodyShade(gold.light, gold.base, gold.dark, p.y, -0.42f, -0.32f); });
    for (float y : {-0.32f, -0.42f}) {
        canvas.Fill(
            lo, hi, [&](Vec2 p) { return Sdf::Intersect(body(p), std::fabs(p.y - y) - 0.006f); },
            [&](Vec2) { return outline; });
    }
    DrawStud(canvas, {-0.32f, -0.37f}, 0.045f, Tone::Hex(0x2EE59D), outline);
    DrawStud(canvas, {0.32f, -0.37f}, 0.045f, Tone::Hex(0x3DA5FF), outline);
    // Four sides starting at angle 0 put the corners right, top, left and bottom, which makes a
    // diamond rather than a square.
    const std::vector<Vec2> gem = Sdf::RegularVertices({0.0f, -0.37f}, 0.085f, 4, 0.0f);
    Brush::Outlined(
        canvas, {-0.1f, -0.47f}, {0.1f, -0.27f}, [&](Vec2 p) { return Sdf::Polygon(p, gem); },
        [](Vec2 p) {
            // Four facets, each lit differently.
            const Color ruby = Tone::Hex(0xFF3D6E);
            const float fx = p.x;
            const float fy = p.y + 0.37f;
            if (fx < 0.0f && fy > 0.0f) return Tone::Lighten(ruby, 0.45f);
            if (fx >= 0.0f && fy > 0.0f) return ruby;
            // Both upper quarters have returned by now, so this is the lower left one and the last
            // line is the lower right, the darkest. The cuts at fx = 0 and fy = 0 run from corner
            // to corner of the diamond.
            if (fx < 0.0f) return Tone::Darken(ruby, 0.1f);
            return Tone::Darken(ruby, 0.3f);
        },
        outline, kOutline * 0.75f);
}

void PaintRocket(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x16171F);
    const TubeColors tube{Tone::Hex(0x9EA6BC), Tone::Hex(0x4E5467), Tone::Hex(0x2A2E3B)};
    const TubeColors warhead{Tone::Hex(0xFF9C8C), Tone::Hex(0xFF4637), Tone::Hex(0xB81F1A)};
    const Color yellow = Tone::Hex(0xFFD23F), yellowLight = Tone::Hex(0xFFF09A),
                yellowDark = Tone::Hex(0xE09A00);

    // Fins on the outer tubes.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying x by `side` mirrors the fin and so reverses the order of its corners, which
        // Polygon accepts. The inner edge at 0.42 lies just under the tube's side at 0.43, and the
        // tubes drawn next cover it.
        const std::array<Vec2, 3> fin{
            {{0.42f * side, 0.12f}, {0.60f * side, -0.10f}, {0.42f * side, -0.04f}}};
        Brush::Outlined(
            canvas, {-0.62f, -0.14f}, {0.62f, 0.16f},
            [&](Vec2 p) { return Sdf::Polygon(p, fin) - 0.01f; },
            [&](Vec2 p) {
                return BodyShade(warhead.light, warhead.base, warhead.dark, p.y, -0.1f, 0.12f);
            },
            outline, kOutline);
    }
    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, tube, outline, 0.035f);
        const float len = (b.tip - b.root).Length();
        DrawCollar(canvas, b, len - 0.1f, len, 0.012f, warhead, outline);
        // A thin second ring below the cap. On an outer tube, 0.56 long, the cap covers 0.46 to
        // 0.56 and this ring 0.36 to 0.40, leaving 0.06 of tube showing between them.
        DrawCollar(canvas, b, len - 0.2f, len - 0.16f, 0.004f, warhead, outline);
    }

    const std::array<Vec2, 6> base{{{-0.60f, -0.56f},
                                    {0.60f, -0.56f},
                                    {0.65f, -0.36f},
                                    {0.42f, -0.13f},
                                    {-0.42f, -0.13f},
                                    {-0.65f, -0.36f}}};
    // The same outward offset as on the tank's hull, here lifting the flat top from y = -0.13 to
    // -0.11, where it covers the roots of the outer tubes at -0.20.
    auto body = [&](Vec2 p) { return Sdf::Polygon(p, base) - 0.02f; };
    const Vec2 lo{-0.68f, -0.59f}, hi{0.68f, -0.1f};
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) { return BodyShade(yellowLight, yellow, yellowDark, p.y, -0.56f, -0.13f); },
        outline, kOutline);
    DrawSheen(canvas, lo, hi, body, -0.03f);
    // Hazard stripes along the bottom.
    canvas.Fill(
        lo, hi,
        [&](Vec2 p) {
            const float band = std::fabs(p.y + 0.49f) - 0.045f;
            // The pattern repeats every 0.14 in x + y, which slants it by 45 degrees, and the
            // middle half of each repeat is dark. Multiplying by 0.14 brings the value back to
            // canvas scale, so that it can be intersected with real distances: a fraction of 0.3
            // gives (0.2 - 0.25) * 0.14 = -0.007, just inside a stripe.
            const float stripe =
                (std::fabs(PortableMath::Fract((p.x + p.y) / 0.14f) - 0.5f) - 0.25f) * 0.14f;
            return Sdf::Intersect(Sdf::Intersect(body(p), band), stripe);
        },
        [&](Vec2) { return Tone::Hex(0x23252E); });
    // A pressure gauge in the middle.
    const Vec2 g{0.0f, -0.3f};
    Brush::Outlined(
        canvas, g - Vec2{0.1f, 0.1f}, g + Vec2{0.1f, 0.1f},
        [&](Vec2 p) { return Sdf::Circle(p, g, 0.075f); },
        [&](Vec2 p) {
            // The dial is white near its top, 40% toward grey at its centre and 85% at its lower
            // rim, 0.075 below.
            return Tone::Mix(Tone::Grey(1.0f), Tone::Hex(0xC9CFDC),
                             PortableMath::Clamp01((g.y - p.y) * 6.0f + 0.4f));
        },
        outline, kOutline * 0.8f);
    canvas.Fill(
        g - Vec2{0.1f, 0.1f}, g + Vec2{0.1f, 0.1f},
        [&](Vec2 p) {
            // The needle is about 0.057 long plus 0.011 for its round end, so it stays within the
            // dial's radius of 0.075.
            return Sdf::Capsule(p, g, g + Vec2{0.04f, 0.04f}, 0.011f);
        },
        [](Vec2) { return Tone::Hex(0xE0352B); });
    for (float side : {-1.0f, 1.0f}) {
        DrawStud(canvas, {0.48f * side, -0.33f}, 0.03f, Tone::Hex(0x8990A3), outline);
    }
}

void PaintCandy(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x5A1F44);
    const Color mint = Tone::Hex(0x74E8C2), mintLight = Tone::Hex(0xD2FFF0),
                mintDark = Tone::Hex(0x34B58E);
    const Color pink = Tone::Hex(0xFF7EB8), pinkLight = Tone::Hex(0xFFC4DF),
                pinkDark = Tone::Hex(0xDD4F8C);

    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        const Frame f(b);
        // One radius serves the whole tube because the candy barrels have equal half widths at
        // root and tip; a tapered one would not match this capsule.
        const float r = b.tipHalfWidth;
        // A capsule's round cap reaches one radius past its end point, so the end is pulled back
        // by that much. The middle tube ends at y = 0.455 and its cap peaks at 0.54, exactly on
        // the muzzle point.
        const Vec2 end = b.tip - f.along * r;
        Vec2 lo, hi;
        Bounds(b, 0.0f, lo, hi);
        Brush::Outlined(
            canvas, lo, hi, [&](Vec2 p) { return Sdf::Capsule(p, b.root, end, r); },
            [&](Vec2 p) {
                const Vec2 l = f.Local(p);
                const Color c = TubeShade(mintLight, mint, mintDark, l.x / r);
                // Candy-cane stripes slanting across the tube.
                const float s = PortableMath::Fract((l.y - l.x * 0.8f) / 0.11f);
                // The edges are given high to low, so the result is 1 inside the stripe and fades
                // to 0 outside. It is full for s from 0.15 to 0.45, about 0.033 units of each
                // 0.11, and at s = 0.46 it is 0.5.
                const float stripe =
                    PortableMath::SmoothStep(0.02f, 0.0f, std::fabs(s - 0.3f) - 0.15f);
                return Tone::Mix(c, Tone::Lighten(c, 0.85f), stripe * 0.9f);
            },
            outline, kOutline);
    }

    auto body = [](Vec2 p) {
        float d = Sdf::Circle(p, {0.0f, -0.30f}, 0.27f);
        // Where the two distances are equal, the blend lowers the result by a quarter of k, here
        // 0.02. This fills the crease between the lobes, so the body reads as one soft lump under
        // a single outline.
        d = Sdf::SmoothUnion(d, Sdf::Circle(p, {-0.38f, -0.38f}, 0.18f), 0.08f);
        d = Sdf::SmoothUnion(d, Sdf::Circle(p, {0.38f, -0.38f}, 0.18f), 0.08f);
        return Sdf::SmoothUnion(d, Sdf::Box(p, {0.0f, -0.46f}, {0.48f, 0.10f}, 0.1f), 0.06f);
    };
    const Vec2 lo{-0.6f, -0.6f}, hi{0.6f, 0.0f};
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) { return BodyShade(pinkLight, pink, pinkDark, p.y, -0.56f, -0.04f); }, outline,
        kOutline);
    DrawSheen(canvas, lo, hi, body, -0.03f);
    // Sprinkles of polka dots, and a happy face.
    const std::array<Vec2, 6> dots{{{-0.45f, -0.33f},
                                    {-0.33f, -0.48f},
                                    {0.45f, -0.33f},
                                    {0.33f, -0.48f},
                                    {-0.2f, -0.1f},
                                    {0.2f, -0.1f}}};
    // The dots and the face below are filled after the body and its sheen, so nothing dulls them.
    for (const Vec2& c : dots) {
        canvas.Fill(
            c - Vec2{0.04f, 0.04f}, c + Vec2{0.04f, 0.04f},
            [&](Vec2 p) { return Sdf::Circle(p, c, 0.032f); },
            [](Vec2) { return Tone::WithAlpha(Tone::Hex(0xFFF2F8), 0.9f); });
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{0.11f * side, -0.27f};
        canvas.Fill(
            eye - Vec2{0.05f, 0.05f}, eye + Vec2{0.05f, 0.05f},
            [&](Vec2 p) {
                return Sdf::Ellipse(p, eye, {0.03f, 0.042f});
            },
            [&](Vec2) { return outline; });
        canvas.Fill(
            eye - Vec2{0.05f, 0.05f}, eye + Vec2{0.05f, 0.05f},
            [&](Vec2 p) {
                // This offset is not multiplied by `side`: both eyes catch the light on their
                // upper left, as one light source would have it. Mirroring it would make the gaze
                // look crossed or split.
                return Sdf::Circle(p, eye + Vec2{-0.01f, 0.016f}, 0.011f);
            },
            [](Vec2) { return Tone::Grey(1.0f); });
        const Vec2 cheek{0.2f * side, -0.36f};
        canvas.Fill(
            cheek - Vec2{0.06f, 0.05f}, cheek + Vec2{0.06f, 0.05f},
            [&](Vec2 p) {
                // A low opacity lets the pink body show through, so the cheek reads as a blush and
                // not as a spot.
                return Sdf::Ellipse(p, cheek, {0.05f, 0.028f});
            },
            [](Vec2) { return Tone::WithAlpha(Tone::Hex(0xFF4F8F), 0.45f); });
    }
    canvas.Fill(
        {-0.1f, -0.45f}, {0.1f, -0.3f},
        [](Vec2 p) {
            // Keeps the part of a ring below y = -0.35. The ring's centre is at -0.33 and its
            // bottom at -0.39, so what remains is a shallow smile.
            return Sdf::Intersect(Sdf::Ring(Sdf::Circle(p, {0.0f, -0.33f}, 0.06f), 0.011f),
                                  p.y + 0.35f);
        },
        [&](Vec2) { return outline; });
}

void PaintCrystal(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x1B2450);
    const TubeColors ice{Tone::Hex(0xF2FDFF), Tone::Hex(0x9FE6FF), Tone::Hex(0x4C9BD6)};
    const TubeColors band{Tone::Hex(0xE4D6FF), Tone::Hex(0xA98BFF), Tone::Hex(0x6A4FD0)};
    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        // The tiny bevel keeps the corners nearly sharp, as suits a cut prism; the other looks
        // that use DrawBarrel round theirs more.
        DrawBarrel(canvas, b, ice, outline, 0.005f);
        const float len = (b.tip - b.root).Length();
        DrawCollar(canvas, b, len * 0.45f, len * 0.45f + 0.06f, 0.012f, band, outline);
    }
    // A cut gem of a body: a wide hexagon, its facets lit from the upper left.
    const std::vector<Vec2> hull = {{-0.56f, -0.34f}, {-0.36f, -0.10f}, {0.36f, -0.10f},
                                    {0.56f, -0.34f},  {0.36f, -0.52f},  {-0.36f, -0.52f}};
    auto body = [&](Vec2 p) { return Sdf::Polygon(p, hull) - 0.01f; };
    const Vec2 lo{-0.6f, -0.56f}, hi{0.6f, -0.06f};
    Brush::Outlined(
        canvas, lo, hi, body,
        [&](Vec2 p) {
            // A weight for the mix, chosen by region: 1 above y = -0.3, then 0.75 on the lower
            // left and 0.45 on the lower right. There is no blending between regions, so the
            // facets meet in hard edges.
            const float facet = p.y > -0.3f ? 1.0f : (p.x < 0.0f ? 0.75f : 0.45f);
            return Tone::Mix(Tone::Hex(0x5A3FC2), Tone::Hex(0xC9B8FF), facet);
        },
        outline, kOutline);
    DrawSheen(canvas, lo, hi, body, -0.03f);
    // The large stud also covers the point (0, -0.3) where the three facets meet.
    DrawStud(canvas, {0.0f, -0.31f}, 0.075f, Tone::Hex(0x6FF0FF), outline);
    for (float side : {-1.0f, 1.0f})
        DrawStud(canvas, {0.34f * side, -0.33f}, 0.04f, Tone::Hex(0xFF8AD8), outline);
}

void PaintBrass(Canvas& canvas, const Barrels& barrels) {
    const Color outline = Tone::Hex(0x2E1A0E);
    const TubeColors brass{Tone::Hex(0xFFF0B8), Tone::Hex(0xE0A83A), Tone::Hex(0x8E5A16)};
    const TubeColors copper{Tone::Hex(0xFFC7A0), Tone::Hex(0xC4683A), Tone::Hex(0x7A3418)};
    for (int i : {0, 2, 1}) {
        const Barrel& b = barrels[static_cast<size_t>(i)];
        DrawBarrel(canvas, b, brass, outline, 0.015f);
        const float len = (b.tip - b.root).Length();
        DrawCollar(canvas, b, len - 0.08f, len, 0.02f, copper, outline);
        // On the middle pipe, 0.64 long, the mouth band covers 0.56 to 0.64 and this one 0.32 to
        // 0.37.
        DrawCollar(canvas, b, len * 0.5f, len * 0.5f + 0.05f, 0.014f, copper, outline);
    }
    // A boiler drum on a green chassis, with a pressure gauge.
    auto drum = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.22f}, {0.34f, 0.15f}, 0.13f); };
    Brush::Outlined(
        canvas, {-0.4f, -0.4f}, {0.4f, -0.04f}, drum,
        [&](Vec2 p) {
            return BodyShade(copper.light, copper.base, copper.dark, p.y, -0.37f, -0.07f);
        },
        outline, kOutline);
    // Drawn over the drum: its top at y = -0.32 hides the lowest 0.05 of the drum, which then
    // seems to sit in the chassis.
    auto chassis = [](Vec2 p) { return Sdf::Box(p, {0.0f, -0.42f}, {0.58f, 0.1f}, 0.06f); };
    const Vec2 lo{-0.6f, -0.54f}, hi{0.6f, -0.3f};
    Brush::Outlined(
        canvas, lo, hi, chassis,
        [&](Vec2 p) {
            return BodyShade(Tone::Hex(0x8FD6A0), Tone::Hex(0x2F8A55), Tone::Hex(0x175233), p.y,
                             -0.52f, -0.32f);
        },
        outline, kOutline);
    DrawSheen(canvas, lo, hi, chassis, -0.02f);
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        DrawStud(canvas, {x, -0.42f}, 0.028f, brass.base, outline);
    // A pale stud serves as the gauge's dial, so it must come before the needle.
    DrawStud(canvas, {0.0f, -0.2f}, 0.08f, Tone::Hex(0xF4F1E6), outline);
    canvas.Fill(
        {-0.1f, -0.3f}, {0.1f, -0.1f},
        [](Vec2 p) {
            // From the dial's centre toward the upper right. Its reach of about 0.074, round end
            // included, fits inside the dial's radius of 0.08.
            return Sdf::Capsule(p, {0.0f, -0.2f}, {0.04f, -0.15f}, 0.01f);
        },
        [](Vec2) { return Tone::Hex(0xC42A2A); });
}

}  // namespace

// Needs no painting, just the table, so it is cheap to call. The points come back left, middle,
// right, in the units of the canvas.
std::array<Vec2, 3> ShooterPainter::Muzzles(int look) {
    const Barrels b = BarrelsOf(look);
    return {b[0].tip, b[1].tip, b[2].tip};
}

engine::Image ShooterPainter::Paint(int look) {
    Canvas canvas(kWidth, kHeight, kPixelsPerUnit);
    const Barrels barrels = BarrelsOf(look);
    // The cases must match those of BarrelsOf. A look added in one switch but not the other would
    // put one look's body on another's barrels.
    switch (look) {
        case 0:
            PaintClassic(canvas, barrels);
            break;
        case 1:
            PaintTank(canvas, barrels);
            break;
        case 2:
            PaintHover(canvas, barrels);
            break;
        case 3:
            PaintRoyal(canvas, barrels);
            break;
        case 4:
            PaintRocket(canvas, barrels);
            break;
        case 6:
            PaintCrystal(canvas, barrels);
            break;
        case 7:
            PaintBrass(canvas, barrels);
            break;
        // Takes the same numbers as the default in BarrelsOf, negative ones included, so an
        // unknown look still gives a complete picture with matching muzzles.
        default:
            PaintCandy(canvas, barrels);
            break;
    }
    return canvas.ToImage();
}

}  // namespace art
