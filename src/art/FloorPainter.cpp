#include "art/FloorPainter.h"

#include <cmath>

#include "art/Brush.h"
#include "art/Canvas.h"
#include "art/Noise.h"
#include "art/PortableMath.h"
#include "art/Sdf.h"
#include "art/Tone.h"

namespace art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kStripWidth = FloorPainter::kStripWidth;
constexpr float kTileWidth = 0.75f;  // Twelve to the strip, so the courses repeat exactly.
constexpr int kTilesPerStrip = 12;
static_assert(kTileWidth * static_cast<float>(kTilesPerStrip) == kStripWidth);
constexpr float kRowHeight = 0.22f;
constexpr float kLedgeBottom = 0.34f;
constexpr float kGap = 0.014f;

// Where p falls in the tile pattern: the tile's centre and its hashed index.
struct TileSpot {
    Vec2 centre;
    int column;
    int row;
};

TileSpot TileAt(Vec2 p) {
    const int row = static_cast<int>(std::floor((kLedgeBottom - p.y) / kRowHeight));
    const float shift = (row % 2 != 0) ? kTileWidth * 0.5f : 0.0f;
    const float u = p.x + kStripWidth * 0.5f + shift;
    const int column = static_cast<int>(std::floor(u / kTileWidth));
    const float cx = (static_cast<float>(column) + 0.5f) * kTileWidth - shift - kStripWidth * 0.5f;
    const float cy = kLedgeBottom - (static_cast<float>(row) + 0.5f) * kRowHeight;
    // Columns wrap so that the tile cut at the right edge is the one cut at the left.
    return {{cx, cy}, ((column % kTilesPerStrip) + kTilesPerStrip) % kTilesPerStrip, row};
}

}  // namespace

engine::Image FloorPainter::Paint() {
    Canvas canvas(kWidth, kHeight, kPixelsPerUnit);
    const Vec2 h = canvas.HalfExtent();

    // Grout and the shadowed depth behind the tiles.
    Brush::VerticalGradient(canvas,
                            {{-0.5f, Tone::Hex(0x141833)}, {kLedgeBottom, Tone::Hex(0x262D57)}});

    const Color tile = Tone::Hex(0x3F4C86);
    const Vec2 half{kTileWidth * 0.5f - kGap, kRowHeight * 0.5f - kGap};
    canvas.Fill(
        -h, {h.x, kLedgeBottom},
        [&](Vec2 p) {
            const TileSpot t = TileAt(p);
            return Sdf::Box(p, t.centre, half, 0.03f);
        },
        [&](Vec2 p) {
            const TileSpot t = TileAt(p);
            const float vary = Noise::Unit(t.column, t.row, 7U) - 0.5f;
            Color c = Tone::Lighten(tile, 0.06f + 0.1f * vary);
            // Each tile is lit along its top and shaded along its bottom, like a bevel.
            const float v = (p.y - t.centre.y) / half.y;
            c = Tone::Mix(c, Tone::Lighten(c, 0.25f), PortableMath::SmoothStep(0.6f, 1.0f, v));
            c = Tone::Mix(c, Tone::Darken(c, 0.3f), PortableMath::SmoothStep(-0.5f, -1.0f, v));
            // A fine mottling that repeats with the strip.
            const float grain =
                Noise::Value((p.x + kStripWidth * 0.5f) * 10.0f, p.y * 10.0f, 11U, 90);
            c = Tone::Mix(c, Tone::Lighten(c, 0.12f), grain * 0.6f);
            // Deeper courses sink into shadow.
            return Tone::Darken(c, 0.32f * PortableMath::Clamp01((kLedgeBottom - p.y) / 0.84f));
        });

    // The ledge, which is what the blocks visibly land on, casting a thin shadow.
    const Color shadow = Tone::Hex(0x0B0E22);
    canvas.Fill(
        {-h.x, kLedgeBottom - 0.06f}, h, [&](Vec2 p) { return kLedgeBottom - 0.035f - p.y; },
        [&](Vec2 p) {
            return Tone::WithAlpha(shadow,
                                   0.5f * PortableMath::Clamp01((kLedgeBottom - p.y) / 0.035f));
        });
    const Color ledge[] = {Tone::Hex(0x5A6CB8), Tone::Hex(0x8CA0E8), Tone::Hex(0xB4C4FA),
                           Tone::Hex(0xEEF3FF), Tone::Hex(0xC9D5FF)};
    canvas.Fill(
        {-h.x, kLedgeBottom}, h, [&](Vec2 p) { return kLedgeBottom - p.y; },
        [&](Vec2 p) {
            const float t = (p.y - kLedgeBottom) / (h.y - kLedgeBottom);
            return Brush::Ramp({{0.0f, ledge[0]},
                                {0.55f, ledge[1]},
                                {0.8f, ledge[2]},
                                {0.9f, ledge[3]},
                                {1.0f, ledge[4]}},
                               t);
        });
    return canvas.ToImage();
}

}  // namespace art
