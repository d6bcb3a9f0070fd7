#pragma once

#include "engine/object/Ref.h"
#include "ui/ShopMenu.h"

namespace progression {
class UnlockableShooter;
}

namespace ui {

// The shop of cannon looks, opened from the main screen. It holds the selected button of its grid.
class ShooterSettings : public ShopMenu {
    ENGINE_COMPONENT(ShooterSettings)
  public:
    // The selected button, or null before the player has tapped one.
    progression::UnlockableShooter* ActiveShooterButton() const;
    void SetActiveShooterButton(progression::UnlockableShooter* button);

  private:
    engine::Ref<progression::UnlockableShooter> m_activeShooter;
};

}  // namespace ui
