#pragma once

#include "engine/object/Ref.h"
#include "ui/ShopMenu.h"

namespace progression {
class UnlockableBackground;
}

namespace ui {

// The shop of backgrounds, opened from the main screen. It holds the selected button of its grid.
class BackgroundSettings : public ShopMenu {
    ENGINE_COMPONENT(BackgroundSettings)
  public:
    // The selected button, or null before the player has tapped one.
    progression::UnlockableBackground* ActiveBackgroundButton() const;
    void SetActiveBackgroundButton(progression::UnlockableBackground* button);

  private:
    engine::Ref<progression::UnlockableBackground> m_activeBackground;
};

}  // namespace ui
