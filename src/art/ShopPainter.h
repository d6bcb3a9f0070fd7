#pragma once

#include "engine/render/Sprite.h"

namespace art {

// The pieces of the shops and the upgrade panel: the outline of the selected item, the three
// upgrade icons, and a cannon's locked look.
struct ShopPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kOutlinePixels = 96;  // nine-sliced like the button, 32-pixel corners
    static constexpr int kIconPixels = 128;

    // White, for the game's tint: a rounded ring that fits around a button.
    static engine::Image PaintOutline();
    static engine::Image PaintFireSpeedIcon();
    static engine::Image PaintFirePowerIcon();
    static engine::Image PaintGoldMultiplierIcon();
    // A cannon still for sale: its shape as a dark silhouette with a faint rim, same size.
    static engine::Image Silhouette(const engine::Image& picture);
};

}  // namespace art
