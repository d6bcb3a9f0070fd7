#pragma once

#include "ui/ShopMenu.h"

namespace ui {

// The shop of backgrounds, opened from the main screen.
class BackgroundSettings : public ShopMenu {
    ENGINE_COMPONENT(BackgroundSettings)
};

}  // namespace ui
