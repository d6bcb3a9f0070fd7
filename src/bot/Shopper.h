#pragma once

#include <optional>

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace bot {

// How the bot spends its gold on the main screen, reading only what the screen shows: which
// upgrade buttons take presses and the prices written on them. Its policy is a simple one: the
// cheapest upgrade it can afford first, as many as it can afford.
class Shopper {
  public:
    // Where to tap next (the centre of the cheapest affordable upgrade button, in screen
    // pixels), or nothing when no upgrade can be bought now.
    static std::optional<engine::Vec2> NextUpgradeTap(const engine::World& world);
};

}  // namespace bot
