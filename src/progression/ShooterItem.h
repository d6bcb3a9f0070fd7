#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "progression/Item.h"

namespace progression {

// A shooter look: the body sprite (also the shop picture once unlocked) and its bullets' sprite.
class ShooterItem : public Item {
  public:
    const engine::Sprite& ShooterStyle() const { return m_shooterStyle; }
    const engine::Sprite& ShooterBulletStyle() const { return m_shooterBulletStyle; }
    // Where the body's left, middle and right barrels end, from its centre in world units.
    const std::array<engine::Vec2, 3>& CannonTips() const { return m_cannonTips; }

    engine::Sprite m_shooterStyle;
    engine::Sprite m_shooterBulletStyle;
    std::array<engine::Vec2, 3> m_cannonTips{};
};

}  // namespace progression
