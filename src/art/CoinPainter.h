#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace art {

// The gold that destroyed blocks drop, cut as a gem: an octagonal table, eight facets lit from
// the upper left, and a sparkle.
struct CoinPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kPixels = 58;      // About 0.45 units: the coin the game tints by value.
    static constexpr int kIconPixels = 64;  // The gold icon of the menus, half a unit.

    // Light neutral greys with their shading, so the game's tint by value alone decides the gem's
    // colour.
    static engine::Image PaintTintable();
    // The untinted layer over the tinted gem: light on its upper-left facets and rim, the
    // sparkle, and a dark edge on its lower right. A pure tint keeps one channel of the gem,
    // which on its own reads as a flat dark disc (blue above all); this layer keeps light,
    // shading and an edge whatever the tint. The same size as the tintable gem.
    static engine::Image PaintGlint();
    // A gold gem, for the menus, where no tint is applied.
    static engine::Image PaintGold();

  private:
    static engine::Image Paint(int pixels, const engine::Color& light, const engine::Color& base,
                               const engine::Color& dark);
};

}  // namespace art
