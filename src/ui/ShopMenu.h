#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Button;
class UIGroup;
}  // namespace engine::ui

namespace ui {

// What the two shop menus share: a panel that fades in when opened and out when closed, blocking
// touches to the screen below only while it is open, with a button that confirms the choice and
// closes the shop. The shop's content (a button per catalog entry) is the catalog's.
class ShopMenu : public engine::Behaviour {
  public:
    enum class MenuState { Closed = 0, Open = 1 };

    static constexpr float kFadeStep = 0.06f;  // opacity per frame, whatever the frame's length

    MenuState CurrentMenuState() const { return m_menuState; }
    bool IsMoving() const { return static_cast<bool>(c_menuOperations); }
    // Opens a closed shop and closes an open one; ignored while the shop is fading.
    void StartMenuOperations();

    // Scene-configured.
    MenuState m_menuState = MenuState::Closed;
    engine::Ref<engine::ui::UIGroup> m_menuGroup;
    engine::Ref<engine::ui::Button> m_confirmAndCloseButton;

  private:
    void RegisterEventListeners();
    void RemoveEventListeners();
    engine::Routine CMenuOperations();

    engine::RoutineHandle c_menuOperations;
};

}  // namespace ui
