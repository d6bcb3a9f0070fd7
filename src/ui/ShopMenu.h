#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
class UIGroup;
}  // namespace ui
}  // namespace engine

namespace ui {

// What the two shop menus share: a panel that fades in when opened and out when closed, blocking
// touches to the screen below only while it is open, with a button that confirms the choice and
// closes the shop. The shop's content (a button per catalog entry) is the catalog's. While it is
// up it shows the player's gold and dims the items the player cannot pay for, as the upgrade
// buttons do.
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
    engine::Ref<engine::ui::Text> m_goldText;
    engine::Ref<engine::GameObject> m_itemGrid;  // the catalog's buttons are its children

    void Update() override;

  private:
    // The gold shown, and which locked items take a tap: those the player can pay for.
    void ShowOffers();
    void RegisterEventListeners();
    void RemoveEventListeners();
    engine::Routine CMenuOperations();

    engine::RoutineHandle c_menuOperations;
};

}  // namespace ui
