#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "progression/UnlockableItem.h"

namespace ui {
class ShooterSettings;
}

namespace progression {

class ShooterItem;

// A button of the cannon shop. Selecting it puts its body and bullets on the player's cannon at
// once and records the choice in the profile.
class UnlockableShooter : public UnlockableItem {
    ENGINE_COMPONENT(UnlockableShooter)
  public:
    // Set-up of a new button: shows the locked picture and the price.
    void SetShooterProperties(const engine::Sprite& shooterSprite,
                              const engine::Sprite& lockedSprite,
                              const engine::Sprite& bulletSprite, int id, int price);
    void Unlock() override;
    // The item the profile has selected, shown at set-up as owned and in use: the player plays
    // with it whether it was bought or given at the start. The profile's lists stay as they
    // are, and nothing is applied: the game applies the selection itself when it starts.
    void ShowAsSelected();

    const engine::Sprite& ShooterStyle() const { return m_shooterStyle; }
    const engine::Sprite& ShooterBulletStyle() const { return m_shooterBulletStyle; }
    // Where this body's three barrels end, from its centre: the cannon's tips move there.
    void SetCannonTips(const std::array<engine::Vec2, 3>& tips) { m_cannonTips = tips; }

    engine::Sprite m_shooterStyle;
    engine::Sprite m_shooterBulletStyle;
    std::array<engine::Vec2, 3> m_cannonTips{};

    // The shop menu that holds the selected button, found in the scene at set-up.
    engine::Ref<ui::ShooterSettings> m_shooterSettings;

  private:
    void UseItem();
    void DeUseItem();
};

}  // namespace progression
