#pragma once

#include "engine/render/Sprite.h"

namespace art {

// The floor the blocks bounce on: a lit ledge over a course of stone tiles. The pattern repeats
// exactly across the strip's width, so strips placed side by side join without a seam.
struct FloorPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kWidth = 1152;  // 9 units: the width of the field.
    static constexpr int kHeight = 128;  // 1 unit.

    static engine::Image Paint();
};

}  // namespace art
