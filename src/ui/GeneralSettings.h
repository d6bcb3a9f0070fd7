#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

// The general settings menu (sound, vibration, privacy); it slides in and out.
class GeneralSettings : public engine::Behaviour {
    ENGINE_COMPONENT(GeneralSettings)
  public:
    enum class MenuState { Closed = 0, Open = 1 };

    MenuState CurrentMenuState() const { return m_menuState; }
    // Opens a closed menu and closes an open one.
    void StartMenuOperations();

  private:
    MenuState m_menuState = MenuState::Closed;
};

}  // namespace ui
