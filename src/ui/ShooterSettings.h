#pragma once

#include "ui/ShopMenu.h"

namespace ui {

// The shop of cannon looks, opened from the main screen.
class ShooterSettings : public ShopMenu {
    ENGINE_COMPONENT(ShooterSettings)
};

}  // namespace ui
