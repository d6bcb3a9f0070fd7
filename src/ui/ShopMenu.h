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
    // Closed: hidden (opacity 0) and letting touches through. Open: shown whole (opacity 1),
    // taking the touches on it and listening to its close button.
    enum class MenuState { Closed = 0, Open = 1 };

    // How much the panel's opacity (0 to 1) changes each frame it fades, whatever the frames'
    // length: a fade takes about 1 / kFadeStep frames.
    static constexpr float kFadeStep = 0.06f;

    // The state the shop last settled in; during a fade, the state it is leaving.
    MenuState CurrentMenuState() const { return m_menuState; }
    // Whether a fade is under way.
    bool IsMoving() const { return static_cast<bool>(c_menuOperations); }
    // Starts a fade in (a closed shop: it shows the offers first, then takes touches once fully
    // shown) or out (an open one: it stops listening to its close button first, then lets
    // touches through once fully hidden). Ignored while a fade is under way; on an inactive
    // object nothing starts and a warning is logged.
    void StartMenuOperations();

    // Scene-configured. The state the shop starts in.
    MenuState m_menuState = MenuState::Closed;
    // The panel that fades; it is looked up again each frame, so one destroyed mid-fade ends the
    // fade at once (the state still changes).
    engine::Ref<engine::ui::UIGroup> m_menuGroup;
    // Closes the shop; listened to only while the shop is open. None: the shop cannot be closed
    // by a tap.
    engine::Ref<engine::ui::Button> m_confirmAndCloseButton;
    // Shows the player's gold while the shop is seen (optional).
    engine::Ref<engine::ui::Text> m_goldText;
    // The catalog's buttons are its children (optional).
    engine::Ref<engine::GameObject> m_itemGrid;

    // While the shop is open or fading, shows the gold and lets a locked item take a tap only
    // when the player can pay for it (an owned one always can); every frame, since a purchase
    // changes both. Without a game manager it shows nothing.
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
