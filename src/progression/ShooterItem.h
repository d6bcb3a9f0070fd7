#pragma once

#include "progression/Item.h"

namespace progression {

// A shooter look: the body sprite (also the shop picture once unlocked) and its bullets' sprite.
class ShooterItem : public Item {
  public:
    const engine::Sprite& ShooterStyle() const { return m_shooterStyle; }
    const engine::Sprite& ShooterBulletStyle() const { return m_shooterBulletStyle; }

    engine::Sprite m_shooterStyle;
    engine::Sprite m_shooterBulletStyle;
};

}  // namespace progression
