#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace art {

// The coin that destroyed blocks drop: a rim, a sunken face with a raised star, and a shine.
struct CoinPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kPixels = 58;      // About 0.45 units: the coin the game tints by value.
    static constexpr int kIconPixels = 64;  // The gold icon of the menus, half a unit.

    // Light greys, so that the game's tint alone decides the coin's colour.
    static engine::Image PaintTintable();
    // Gold, for the menus, where no tint is applied.
    static engine::Image PaintGold();

  private:
    static engine::Image Paint(int pixels, const engine::Color& light, const engine::Color& base,
                               const engine::Color& dark);
};

}  // namespace art
