#pragma once

#include "engine/platform/FieldLayout.h"
#include "engine/render/Sprite.h"

namespace art {

// Full-field pictures behind the play, the field's size (9 by 16 units). The game scrolls them down
// without end, two copies stacked, so each picture repeats in y: its top row runs on into its
// bottom row and nothing in it is bound to one place on the screen. They stay mid-to-dark and even,
// without a focal object, so that the white numbers on the blocks and the gold of the coins read
// anywhere.
struct BackgroundPainter {
    static constexpr int kCount = 6;
    static constexpr float kPixelsPerUnit = 40.0f;  // Smooth pictures; filtering hides the scale.
    static constexpr int kWidth =
        static_cast<int>(2.0f * engine::FieldLayout::kWorldHalfWidth * kPixelsPerUnit);  // 360
    static constexpr int kHeight =
        static_cast<int>(2.0f * engine::FieldLayout::kWorldHalfHeight * kPixelsPerUnit);  // 640
    // The shop button picture of a background: the same scene, small, with rounded corners.
    static constexpr float kIconPixelsPerUnit = 128.0f;
    static constexpr int kIconWidth = 108;
    static constexpr int kIconHeight = 192;

    static engine::Image Paint(int index);
    static engine::Image PaintIcon(int index);
};

}  // namespace art
