#pragma once

#include "engine/platform/FieldLayout.h"
#include "engine/render/Sprite.h"

namespace art {

// The floor the blocks bounce on: a lit ledge over a course of stone tiles. The pattern repeats
// exactly across the strip's width, so strips placed side by side join without a seam.
struct FloorPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    // The width of the field (9 units, 1152 pixels).
    static constexpr float kStripWidth = 2.0f * engine::FieldLayout::kWorldHalfWidth;
    static constexpr int kWidth = static_cast<int>(kStripWidth * kPixelsPerUnit);
    static constexpr int kHeight = 128;  // 1 unit.

    static engine::Image Paint();
};

}  // namespace art
