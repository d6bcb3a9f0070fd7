#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace art {

// The round numbered block: a glossy ball with a rim, lit from the upper left so that the middle,
// where the number sits, stays an even tone.
struct BlockPainter {
    static constexpr int kSchemeCount = 8;
    static constexpr int kPixels = 128;  // One unit across at 128 pixels per unit.

    static std::string_view SchemeName(int scheme);
    // The white-to-grey block that the game colours with its own tint.
    static engine::Image PaintNeutral();
    static engine::Image PaintScheme(int scheme);

  private:
    struct Palette;
    static engine::Image Paint(const Palette& palette);
};

}  // namespace art
