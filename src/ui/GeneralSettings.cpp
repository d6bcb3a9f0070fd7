#include "ui/GeneralSettings.h"

namespace ui {

void GeneralSettings::StartMenuOperations() {
    m_menuState = m_menuState == MenuState::Open ? MenuState::Closed : MenuState::Open;
}

}  // namespace ui
