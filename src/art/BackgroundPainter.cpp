#include "art/BackgroundPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "art/Brush.h"
#include "art/Canvas.h"
#include "art/Noise.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"
#include "art/Tone.h"
#include "engine/platform/FieldLayout.h"
#include "engine/threads/LaterWork.h"

namespace art {

using engine::Color;
using engine::Vec2;
using PM = PortableMath;

namespace {

constexpr float kFieldHalfWidth = engine::FieldLayout::kWorldHalfWidth;
constexpr float kFieldHalfHeight = engine::FieldLayout::kWorldHalfHeight;
constexpr float kFieldHeight = 2.0f * kFieldHalfHeight;

// Everything below is painted to repeat every field height in y: the game stacks two copies of a
// picture and scrolls them, so the row above the top edge is the bottom row.

// Where a height lies in the picture's cycle: 0 at the bottom edge, rising to 1 at the top.
float Cycle(float y) {
    return PM::Fract((y + kFieldHalfHeight) / kFieldHeight);
}

// A height moved by whole field heights into -8 <= y < 8.
float WrapY(float y) {
    return y - kFieldHeight * std::floor((y + kFieldHalfHeight) / kFieldHeight);
}

// `waves` whole cosine waves over the field's height.
float Wave(float y, int waves, float phase) {
    return PM::Cos(PM::kTau * static_cast<float>(waves) * y / kFieldHeight + phase);
}

// The colour at `t` in [0, 1) on a loop of stops, placed in increasing order in [0, 1): past the
// last stop the ramp runs on into the first. Eased between stops, so the loop has no creases.
Color CyclicRamp(std::initializer_list<Brush::Stop> stops, float t) {
    const Brush::Stop* first = stops.begin();
    const Brush::Stop* last = stops.end() - 1;
    const Brush::Stop* a = last;
    const Brush::Stop* b = first;
    float from = last->first - 1.0f;
    float to = first->first;
    if (t >= first->first) {
        a = first;
        while (a != last && t >= (a + 1)->first)
            ++a;
        b = a == last ? first : a + 1;
        from = a->first;
        to = a == last ? first->first + 1.0f : b->first;
    }
    const float k = PM::SmoothStep(from, to, t);
    return Tone::Mix(a->second, b->second, k);
}

// Fractal value noise that repeats with the field in y: `cellsDown` lattice cells span its
// height and `cellsAcross` cells one unit across; each octave is twice as fine and half as
// strong. In [0, 1).
float WrappedNoise(Vec2 p, int cellsDown, float cellsAcross, uint32_t seed, int octaves) {
    // Noise::Value repeats in its first coordinate, so the height goes there.
    float v = (p.y + kFieldHalfHeight) / kFieldHeight * static_cast<float>(cellsDown);
    float u = p.x * cellsAcross;
    int period = cellsDown;
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Noise::Value(v, u, seed + static_cast<uint32_t>(i) * 7919U, period);
        total += weight;
        v *= 2.0f;
        u *= 2.0f;
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

// Paints every pixel with `shade(p)`, a smooth colour that repeats with the field. The colour is
// worked out on a coarse grid that wraps from the top edge to the bottom one and blended between
// grid points, which keeps noisy skies cheap; a dither of under one level on top keeps slow dark
// gradients from breaking into bands.
template <class Shade>
void PaintSmooth(Canvas& canvas, uint32_t seed, Shade&& shade) {
    const float density = std::max(3.0f, canvas.PixelsPerUnit() / 4.0f);  // Grid points a unit.
    const int rows = static_cast<int>(std::lround(kFieldHeight * density));
    const int cols = static_cast<int>(std::lround(2.0f * kFieldHalfWidth * density)) + 1;
    const float dx = 2.0f * kFieldHalfWidth / static_cast<float>(cols - 1);
    const float dy = kFieldHeight / static_cast<float>(rows);
    std::vector<Color> grid(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            grid[static_cast<size_t>(j * cols + i)] =
                shade(Vec2{-kFieldHalfWidth + static_cast<float>(i) * dx,
                           -kFieldHalfHeight + static_cast<float>(j) * dy});
        }
    }
    struct Tap {
        int i;
        float t;
    };
    std::vector<Tap> across(static_cast<size_t>(canvas.Width()));
    for (int x = 0; x < canvas.Width(); ++x) {
        const float f = std::clamp((canvas.PointAt(x, 0).x + kFieldHalfWidth) / dx, 0.0f,
                                   static_cast<float>(cols - 1) - 1e-3f);
        const int i = static_cast<int>(f);
        across[static_cast<size_t>(x)] = {i, f - static_cast<float>(i)};
    }
    std::vector<Color> row(static_cast<size_t>(cols));
    for (int y = 0; y < canvas.Height(); ++y) {
        engine::LaterWork::StopPoint();
        const float f = (canvas.PointAt(0, y).y + kFieldHalfHeight) / dy;
        const float fj = std::floor(f);
        const float ty = f - fj;
        const int j0 = ((static_cast<int>(fj) % rows) + rows) % rows;
        const int j1 = (j0 + 1) % rows;
        const Color* lower = &grid[static_cast<size_t>(j0 * cols)];
        const Color* upper = &grid[static_cast<size_t>(j1 * cols)];
        for (int i = 0; i < cols; ++i)
            row[static_cast<size_t>(i)] = Tone::Mix(lower[i], upper[i], ty);
        for (int x = 0; x < canvas.Width(); ++x) {
            const Tap& tap = across[static_cast<size_t>(x)];
            const Color c = Tone::Mix(row[static_cast<size_t>(tap.i)],
                                      row[static_cast<size_t>(tap.i + 1)], tap.t);
            // The two halves of one hash summed: a triangular spread of one level either way.
            const uint32_t h = Noise::Hash(x, y, seed);
            const float d =
                (static_cast<float>((h & 0xffffU) + (h >> 16)) / 65535.0f - 1.0f) / 255.0f;
            canvas.Blend(x, y, {c.r + d, c.g + d, c.b + d, 1.0f}, 1.0f);
        }
    }
}

// Calls `draw(c)` for a thing centred at c and, where its `reach` crosses the top or bottom edge,
// once more a field height away, so that it runs on into the copy above or below.
template <class Draw>
void Wrapped(Vec2 c, float reach, Draw&& draw) {
    draw(c);
    if (c.y + reach > kFieldHalfHeight) draw(c - Vec2{0.0f, kFieldHeight});
    if (c.y - reach < -kFieldHalfHeight) draw(c + Vec2{0.0f, kFieldHeight});
}

struct StarField {
    uint32_t seed;
    int across;  // Cells across the field, at most one star in each ...
    int down;    // ... and down it.
    float chance;
    float brightness;
    float haloAbove;  // Stars whose size (0 to 1) passes this get a soft halo.
    uint32_t tint;
};

// Scattered stars, placed and sized by hash; `weight(c)` dims the star at c (clouds in front).
template <class Weight>
void Stars(Canvas& canvas, const StarField& f, Weight&& weight) {
    const float cellW = 2.0f * kFieldHalfWidth / static_cast<float>(f.across);
    const float cellH = kFieldHeight / static_cast<float>(f.down);
    const Color white = Tone::Hex(0xFFF8EC);
    const Color tint = Tone::Hex(f.tint);
    for (int j = 0; j < f.down; ++j) {
        for (int i = 0; i < f.across; ++i) {
            if (Noise::Unit(i, j, f.seed) > f.chance) continue;
            const Vec2 c{
                -kFieldHalfWidth +
                    (static_cast<float>(i) + 0.15f + 0.7f * Noise::Unit(i, j, f.seed + 1)) * cellW,
                -kFieldHalfHeight +
                    (static_cast<float>(j) + 0.15f + 0.7f * Noise::Unit(i, j, f.seed + 2)) * cellH};
            const float a =
                f.brightness * (0.4f + 0.6f * Noise::Unit(i, j, f.seed + 4)) * weight(c);
            if (a < 0.02f) continue;
            const float size = Noise::Unit(i, j, f.seed + 3);
            // Sub-pixel stars on small canvases keep their brightness as a faint dot.
            const float r = std::fmax(0.016f + 0.03f * size * size, 0.6f / canvas.PixelsPerUnit());
            const Color star =
                Tone::WithAlpha(Tone::Mix(tint, white, Noise::Unit(i, j, f.seed + 5)), a);
            const bool halo = size > f.haloAbove;
            Wrapped(c, halo ? r * 9.0f : r * 1.5f, [&](Vec2 q) {
                auto disc = [&](Vec2 p) { return Sdf::Circle(p, q, r); };
                if (halo) {
                    Brush::Glow(canvas, q - Vec2{r, r}, q + Vec2{r, r}, disc,
                                Tone::WithAlpha(star, a * 0.3f), r * 5.0f);
                }
                canvas.Fill(q - Vec2{r, r}, q + Vec2{r, r}, disc, [&](Vec2) { return star; });
            });
        }
    }
}

// Dusk: violet sky in slow bands of plum and rose, soft cloud banks lit pink along their
// undersides, and a few stars in the clear sky between them.
float DuskCloud(Vec2 p) {
    // Three banks a field, wavering across it; the noise inside them is stretched sideways.
    const float bank = 0.5f + 0.5f * Wave(p.y + 0.45f * PM::Sin(0.55f * p.x + 1.3f), 3, 0.8f);
    const float n = WrappedNoise({p.x, p.y + 0.3f * PM::Sin(0.9f * p.x)}, 24, 0.32f, 121U, 3);
    return PM::SmoothStep(0.46f, 0.8f, n * (0.45f + 0.75f * bank));
}

void PaintDusk(Canvas& canvas) {
    const Color haze = Tone::Hex(0x6A3A7C), body = Tone::Hex(0x8E5288), rim = Tone::Hex(0xD88A9E);
    PaintSmooth(canvas, 101U, [&](Vec2 p) {
        Color c = CyclicRamp({{0.0f, Tone::Hex(0x2A1C55)},
                              {0.3f, Tone::Hex(0x412668)},
                              {0.55f, Tone::Hex(0x5D306E)},
                              {0.78f, Tone::Hex(0x45286A)}},
                             Cycle(p.y));
        // A faint veil along each bank, then the clouds in it.
        const float bank = 0.5f + 0.5f * Wave(p.y + 0.45f * PM::Sin(0.55f * p.x + 1.3f), 3, 0.8f);
        c = Tone::Mix(c, haze, 0.22f * bank * bank);
        const float d = DuskCloud(p);
        // Light from below catches where a bank ends on its underside.
        const float lit = PM::Clamp01((d - DuskCloud(p - Vec2{0.0f, 0.22f})) * 1.6f);
        c = Tone::Mix(c, Tone::Mix(haze, body, d), 0.55f * d);
        return Tone::Mix(c, rim, 0.3f * lit);
    });
    Stars(canvas, {102U, 10, 18, 0.32f, 0.6f, 0.85f, 0xFFD8E8}, [](Vec2 c) {
        const float clear = 1.0f - DuskCloud(c);
        return clear * clear;
    });
}

// Night: deep blue sky with faint wisps of violet and teal nebula and many stars.
Color NightSky(Vec2 p) {
    const Color sky = CyclicRamp({{0.0f, Tone::Hex(0x070C24)},
                                  {0.3f, Tone::Hex(0x0C1538)},
                                  {0.62f, Tone::Hex(0x111C46)},
                                  {0.85f, Tone::Hex(0x0A1232)}},
                                 Cycle(p.y));
    // Warped so the wisps curl; each warp repeats with the field.
    const Vec2 q{p.x + 0.8f * Wave(p.y, 2, 0.4f), p.y + 0.9f * PM::Sin(0.5f * p.x + 2.0f)};
    const float gather = PM::SmoothStep(0.36f, 0.7f, WrappedNoise(q, 6, 0.22f, 212U, 2));
    float thread = 1.0f - std::fabs(2.0f * WrappedNoise(q, 18, 0.5f, 213U, 3) - 1.0f);
    thread *= thread;
    thread *= thread;
    const float wisp = gather * (0.3f + 0.7f * thread);
    const Color nebula = Tone::Mix(Tone::Hex(0x4C3592), Tone::Hex(0x1F6A8C),
                                   PM::SmoothStep(0.3f, 0.7f, WrappedNoise(p, 4, 0.16f, 214U, 2)));
    return Tone::Mix(sky, nebula, 0.6f * wisp);
}

void PaintNight(Canvas& canvas) {
    PaintSmooth(canvas, 201U, NightSky);
    auto everywhere = [](Vec2) { return 1.0f; };
    Stars(canvas, {202U, 18, 32, 0.42f, 0.5f, 2.0f, 0xC8D8FF}, everywhere);
    Stars(canvas, {203U, 7, 12, 0.55f, 0.95f, 0.55f, 0xFFF0D8}, everywhere);
}

// Underwater: blue water with slanting shafts of light, darker drifts, specks and rising
// bubbles.
Color Water(Vec2 p) {
    Color c = CyclicRamp({{0.0f, Tone::Hex(0x0A2E58)},
                          {0.35f, Tone::Hex(0x0E416F)},
                          {0.6f, Tone::Hex(0x0B3866)},
                          {0.82f, Tone::Hex(0x082A52)}},
                         Cycle(p.y));
    c = Tone::Mix(c, Tone::Hex(0x061E40),
                  0.45f * PM::SmoothStep(0.5f, 0.8f, WrappedNoise(p, 8, 0.3f, 312U, 3)));
    // Shafts run along lines of constant u. Over one field height u moves by one field width,
    // and the noise across them repeats every field width, so the shafts join top to bottom.
    constexpr float kSlant = 2.0f * kFieldHalfWidth / kFieldHeight;
    const float u = p.x + kSlant * p.y;
    const float across =
        0.65f * Noise::Value(u, 0.5f, 313U, 9) + 0.35f * Noise::Value(2.0f * u, 0.5f, 314U, 18);
    const float shaft = PM::SmoothStep(0.5f, 0.8f, across);
    const float along = PM::SmoothStep(0.3f, 0.75f, WrappedNoise(p, 5, 0.25f, 315U, 2));
    return Tone::Mix(c, Tone::Hex(0x58AED4), 0.28f * shaft * along);
}

void Bubbles(Canvas& canvas) {
    const Color skin = Tone::Hex(0xCDEEFF, 0.5f), inside = Tone::Hex(0x8FD0EE, 0.1f),
                shine = Tone::Hex(0xFFFFFF, 0.65f);
    const float pixel = 1.0f / canvas.PixelsPerUnit();
    // Short trails, one from each of a row of slots across the field so that they spread out;
    // a few bubbles each, smaller as they rise, wobbling side to side.
    constexpr int kTrails = 13;
    for (int k = 0; k < kTrails; ++k) {
        const float slot = 7.8f / static_cast<float>(kTrails);
        const float x0 =
            -3.9f + (static_cast<float>(k) + 0.1f + 0.8f * Noise::Unit(k, 0, 321U)) * slot;
        const float y0 = -kFieldHalfHeight + kFieldHeight * Noise::Unit(k, 1, 321U);
        const int count = 1 + static_cast<int>(4.0f * Noise::Unit(k, 2, 321U));
        const float wobble = 0.06f + 0.12f * Noise::Unit(k, 3, 321U);
        float y = y0;
        for (int b = 0; b < count; ++b) {
            const float size = Noise::Unit(k, 10 + b, 322U);
            const float r = (0.04f + 0.1f * size) * (1.0f - 0.15f * static_cast<float>(b));
            const Vec2 c{x0 + wobble * PM::Sin(2.7f * y + static_cast<float>(k)), WrapY(y)};
            y += r * 2.0f + 0.2f + 0.7f * Noise::Unit(k, 20 + b, 322U);
            // On a small canvas the smallest bubbles would only be specks.
            if (r < 0.8f * pixel) continue;
            const float edge = std::fmax(0.16f * r, 0.7f * pixel);
            Wrapped(c, r + edge, [&](Vec2 q) {
                const Vec2 box{r + edge, r + edge};
                canvas.Fill(
                    q - box, q + box, [&](Vec2 p) { return Sdf::Circle(p, q, r); },
                    [&](Vec2) { return inside; });
                canvas.Fill(
                    q - box, q + box, [&](Vec2 p) { return Sdf::Ring(Sdf::Circle(p, q, r), edge); },
                    [&](Vec2) { return skin; });
                const Vec2 spot = q + Vec2{-0.4f, 0.4f} * r;
                const float sr = std::fmax(0.2f * r, 0.6f * pixel);
                canvas.Fill(
                    spot - Vec2{sr, sr}, spot + Vec2{sr, sr},
                    [&](Vec2 p) { return Sdf::Circle(p, spot, sr); }, [&](Vec2) { return shine; });
            });
        }
    }
}

void PaintUnderwater(Canvas& canvas) {
    PaintSmooth(canvas, 301U, Water);
    // Specks drifting in the water.
    Stars(canvas, {302U, 14, 25, 0.45f, 0.3f, 2.0f, 0x9FD6EA}, [](Vec2) { return 1.0f; });
    Bubbles(canvas);
}

// Aurora: dark teal sky with stars and three ribbons of light, each sharp along its lower edge
// and rising softly above it, spaced down the field so that one is always in view.
void PaintAurora(Canvas& canvas) {
    PaintSmooth(canvas, 401U, [](Vec2 p) {
        return CyclicRamp({{0.0f, Tone::Hex(0x04111F)},
                           {0.3f, Tone::Hex(0x06192C)},
                           {0.55f, Tone::Hex(0x0A2236)},
                           {0.8f, Tone::Hex(0x071729)}},
                          Cycle(p.y));
    });
    Stars(canvas, {402U, 11, 20, 0.36f, 0.7f, 0.85f, 0xDDF4FF}, [](Vec2) { return 1.0f; });

    struct Ribbon {
        float y, tilt, strength;
        float amp[2], freq[2], phase[2];
        uint32_t seed;
        uint32_t edge, crown;  // Colours along the lower edge and high in the curtain.
    };
    constexpr Ribbon kRibbons[] = {
        {5.2f, 0.3f, 0.42f, {1.0f, 0.35f}, {0.55f, 1.4f}, {0.5f, 2.0f}, 411U, 0x3CDDA0, 0x8866F0},
        {0.2f, -0.25f, 0.34f, {0.9f, 0.3f}, {0.7f, 1.8f}, {3.0f, 0.0f}, 412U, 0x4ADDB8, 0xB868DC},
        {-5.0f, 0.15f, 0.38f, {1.1f, 0.25f}, {0.6f, 2.1f}, {1.6f, 4.1f}, 413U, 0x3CDDA0, 0x6C78F0},
    };
    constexpr int kBands = static_cast<int>(std::size(kRibbons));
    // Everything that depends on x alone is computed once per column: the lower edge of each
    // ribbon and its brightness there, rays along it and stretches where it fades out, so that
    // no ribbon spans the field like a horizon.
    const int w = canvas.Width();
    struct Column {
        float lower[kBands];
        float light[kBands];
    };
    std::vector<Column> cols(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        const float px = canvas.PointAt(x, 0).x;
        Column& c = cols[static_cast<size_t>(x)];
        for (int k = 0; k < kBands; ++k) {
            const Ribbon& r = kRibbons[k];
            c.lower[k] = r.y + r.tilt * px + r.amp[0] * PM::Sin(r.freq[0] * px + r.phase[0]) +
                         r.amp[1] * PM::Sin(r.freq[1] * px + r.phase[1]);
            const float rays = 0.5f + 0.5f * Noise::Fractal(px * 2.2f + 10.0f, 0.5f, r.seed, 3);
            const float present =
                PM::SmoothStep(0.3f, 0.62f, Noise::Fractal(px * 0.35f + 3.0f, 0.5f, r.seed + 7, 2));
            c.light[k] = r.strength * rays * (0.15f + 0.85f * present);
        }
    }
    // The light across a ribbon depends only on the height above its lower edge, so it is
    // tabulated once, finer than a pixel: colour and strength of the curtain at each height.
    constexpr float kBelow = 1.0f, kAbove = 3.8f;
    const float step = 0.25f / canvas.PixelsPerUnit();
    const int steps = static_cast<int>((kBelow + kAbove) / step) + 2;
    std::vector<Color> curtain(static_cast<size_t>(kBands * steps));
    for (int k = 0; k < kBands; ++k) {
        const Color edge = Tone::Hex(kRibbons[k].edge), crown = Tone::Hex(kRibbons[k].crown);
        for (int i = 0; i < steps; ++i) {
            const float v = -kBelow + static_cast<float>(i) * step;
            const float strength =
                v < 0.0f ? PM::Exp(-(v * v) / (0.3f * 0.3f)) : PM::Exp(-(v * v) / (1.3f * 1.3f));
            curtain[static_cast<size_t>(k * steps + i)] = Tone::WithAlpha(
                Brush::Ramp({{0.0f, edge}, {0.6f, Tone::Hex(0x34B4E0)}, {1.5f, crown}}, v),
                strength);
        }
    }
    // How far each ribbon's lower edge ranges, to pass over rows it cannot reach.
    float lowest[kBands], highest[kBands];
    for (int k = 0; k < kBands; ++k) {
        lowest[k] = highest[k] = cols[0].lower[k];
        for (const Column& c : cols) {
            lowest[k] = std::min(lowest[k], c.lower[k]);
            highest[k] = std::max(highest[k], c.lower[k]);
        }
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        engine::LaterWork::StopPoint();
        const float py = canvas.PointAt(0, y).y;
        for (int k = 0; k < kBands; ++k) {
            bool near = false;
            for (const float turn : {-kFieldHeight, 0.0f, kFieldHeight}) {
                near =
                    near || (py + turn - lowest[k] >= -kBelow && py + turn - highest[k] <= kAbove);
            }
            if (!near) continue;
            const Color* light = &curtain[static_cast<size_t>(k * steps)];
            for (int x = 0; x < w; ++x) {
                const Column& c = cols[static_cast<size_t>(x)];
                // Measured the short way round the loop, so that a ribbon crossing the top or
                // bottom edge goes on at the other; both heights lie within the field, so one
                // turn is enough.
                float v = py - c.lower[k];
                v += v < -kFieldHalfHeight ? kFieldHeight
                                           : (v >= kFieldHalfHeight ? -kFieldHeight : 0.0f);
                if (v < -kBelow || v > kAbove) continue;
                canvas.Blend(x, y, light[static_cast<int>((v + kBelow) / step + 0.5f)], c.light[k]);
            }
        }
    }
}

// Embers: a smouldering volcanic sky, maroon to soot, drifting smoke lit orange from below and
// glowing sparks rising through it.
float EmberSmoke(Vec2 p) {
    const Vec2 q{p.x + 0.6f * Wave(p.y, 3, 1.1f), p.y};
    return PM::SmoothStep(0.4f, 0.78f, WrappedNoise(q, 10, 0.3f, 611U, 3));
}

void PaintEmbers(Canvas& canvas) {
    PaintSmooth(canvas, 601U, [](Vec2 p) {
        Color c = CyclicRamp({{0.0f, Tone::Hex(0x2A0A10)},
                              {0.3f, Tone::Hex(0x3E1214)},
                              {0.6f, Tone::Hex(0x2C0E18)},
                              {0.82f, Tone::Hex(0x36101A)}},
                             Cycle(p.y));
        const float smoke = EmberSmoke(p);
        const float lit = PM::Clamp01((smoke - EmberSmoke(p - Vec2{0.0f, 0.3f})) * 1.8f);
        c = Tone::Mix(c, Tone::Hex(0x1A0C10), 0.5f * smoke);
        return Tone::Mix(c, Tone::Hex(0xB8461E), 0.35f * lit);
    });
    auto clear = [](Vec2 c) { return 1.0f - 0.7f * EmberSmoke(c); };
    Stars(canvas, {602U, 12, 22, 0.4f, 0.75f, 0.6f, 0xFF7A2A}, clear);
    Stars(canvas, {603U, 6, 10, 0.5f, 0.9f, 0.35f, 0xFFC24A}, clear);
}

// Grove: a night forest seen from under its canopy, deep green and teal, darker leaf masses and
// fireflies between them.
float GroveLeaves(Vec2 p) {
    const Vec2 q{p.x + 0.5f * PM::Sin(0.7f * p.y + 0.4f), p.y + 0.4f * PM::Sin(0.8f * p.x)};
    return PM::SmoothStep(0.45f, 0.7f, WrappedNoise(q, 14, 0.45f, 711U, 3));
}

void PaintGrove(Canvas& canvas) {
    PaintSmooth(canvas, 701U, [](Vec2 p) {
        Color c = CyclicRamp({{0.0f, Tone::Hex(0x06201C)},
                              {0.35f, Tone::Hex(0x0B2E26)},
                              {0.62f, Tone::Hex(0x0A2A30)},
                              {0.85f, Tone::Hex(0x08241E)}},
                             Cycle(p.y));
        const float moon = 0.5f + 0.5f * Wave(p.y + 0.8f * PM::Sin(0.4f * p.x), 2, 0.3f);
        c = Tone::Mix(c, Tone::Hex(0x1F4A44), 0.25f * moon * moon);
        return Tone::Mix(c, Tone::Hex(0x03140F), 0.65f * GroveLeaves(p));
    });
    Stars(canvas, {702U, 9, 16, 0.45f, 0.85f, 0.3f, 0xC8FF6A},
          [](Vec2 c) { return 1.0f - 0.8f * GroveLeaves(c); });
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
            PaintUnderwater(canvas);
            break;
        case 3:
            PaintAurora(canvas);
            break;
        case 4:
            PaintEmbers(canvas);
            break;
        default:
            PaintGrove(canvas);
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
