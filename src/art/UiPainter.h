#pragma once

#include "engine/render/Sprite.h"

namespace art {

// Pieces for the menus. Buttons and panels are meant to be drawn nine-sliced: their corners fit
// within `k...SlicePixels` of each edge and everything between them is uniform along the
// stretched direction, so they stretch to any size without distorting.
struct UiPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kButtonPixels = 96;
    static constexpr int kButtonSlicePixels = 32;
    static constexpr int kPanelPixels = 128;
    static constexpr int kPanelSlicePixels = 40;
    static constexpr int kBarWidth = 256;
    static constexpr int kBarHeight = 40;
    // The fill is inset within the back by this many pixels on every side.
    static constexpr int kBarInset = 4;

    // White, so the game tints it; pressed state can tint it darker.
    static engine::Image PaintButton();
    static engine::Image PaintPanel();
    static engine::Image PaintBarBack();
    // White, so the game tints it; it is kBarInset pixels smaller than the back on each side.
    static engine::Image PaintBarFill();
    static engine::Image PaintLock();
    // White, so the game tints them: a ring (meant for a radial fill that runs round it) and the
    // round face it goes around.
    static constexpr int kRingPixels = 192;
    static constexpr int kLockWidth = 80;
    static constexpr int kLockHeight = 96;
    static constexpr int kGearPixels = 96;
    static constexpr int kShadeWidth = 4;
    static constexpr int kShadeHeight = 64;
    static engine::Image PaintRing();
    static engine::Image PaintDisc();
    // The settings button's icon: a light cog with a dark outline, 96 pixels square.
    static engine::Image PaintGear();
    // Laid over the whole screen behind a menu: dark at the top and bottom, clear in the middle,
    // so titles and buttons read over any background. Meant to be stretched.
    static engine::Image PaintShade();
};

}  // namespace art
