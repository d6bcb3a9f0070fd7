#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"

namespace art {

// The cannons the player drags along the floor, each a base with three barrels. The barrel tips
// are where the game spawns bullets, so they are published here next to the drawing that uses
// them rather than measured from pixels elsewhere.
struct ShooterPainter {
    static constexpr int kLookCount = 8;
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kWidth = 180;   // About 1.4 units.
    static constexpr int kHeight = 154;  // About 1.2 units.

    // Left, middle and right barrel tips in units from the sprite's centre, y up.
    static std::array<engine::Vec2, 3> Muzzles(int look);
    static engine::Image Paint(int look);
};

}  // namespace art
