#pragma once

#include "engine/render/Sprite.h"

namespace art {

// Full-field pictures behind the play, 9 by 16 units. They stay calm in the middle of the field,
// where the numbers on the blocks must read, and keep their detail low and near the edges.
struct BackgroundPainter {
    static constexpr int kCount = 4;
    static constexpr float kPixelsPerUnit = 40.0f;  // Smooth pictures; filtering hides the scale.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    // The shop button picture of a background: the same scene, small, with rounded corners.
    static constexpr float kIconPixelsPerUnit = 128.0f;
    static constexpr int kIconWidth = 108;
    static constexpr int kIconHeight = 192;

    static engine::Image Paint(int index);
    static engine::Image PaintIcon(int index);
};

}  // namespace art
