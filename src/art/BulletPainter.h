#pragma once

#include "engine/render/Sprite.h"

namespace art {

// Bullets: small bright shapes with a white-hot core and a coloured halo, so they read as light
// against every background and against the blocks they hit.
struct BulletPainter {
    static constexpr int kLookCount = 8;
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kWidth = 23;   // About 0.18 units.
    static constexpr int kHeight = 51;  // About 0.4 units.

    static engine::Image Paint(int look);
};

}  // namespace art
