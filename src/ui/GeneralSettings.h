#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace ui {

// The general settings menu: sound on/off, vibration on/off and the privacy-policy panel. It
// slides down from above the screen when opened and back up when closed; its controls respond
// only while it is open.
class GeneralSettings : public engine::Behaviour {
    ENGINE_COMPONENT(GeneralSettings)
  public:
    enum class MenuState { Closed = 0, Open = 1 };

    // The menu's anchored position open and closed, in reference pixels.
    static constexpr engine::Vec2 kOpenPosition{75.0f, -300.0f};
    static constexpr engine::Vec2 kClosedPosition{75.0f, 190.0f};
    static constexpr float kLerpStep = 0.04f;  // per frame, whatever the frame's length

    MenuState CurrentMenuState() const { return m_menuState; }
    // Sliding open or closed.
    bool IsMoving() const { return static_cast<bool>(c_menuOperations); }
    // Opens a closed menu and closes an open one; ignored while the menu is moving.
    void StartMenuOperations();

    void Start() override;

    // Scene-configured.
    engine::Ref<engine::ui::Toggle> m_vibrationOnOffButton;
    engine::Ref<engine::ui::Toggle> m_audioOnOffButton;
    engine::Ref<engine::ui::Button> m_privacyPolicyButton;
    MenuState m_menuState = MenuState::Closed;
    engine::Ref<engine::ui::RectTransform> m_menuRect;
    engine::Ref<engine::GameObject> m_privacyPolicy;
    // Visible ways out, live while the drawer is open: the drawer's own close tab (the
    // SETTINGS button still closes it too) and the policy's close button.
    engine::Ref<engine::ui::Button> m_closeButton;
    engine::Ref<engine::ui::Button> m_privacyCloseButton;

  private:
    void RegisterEventListeners();
    void RemoveEventListeners();
    void AudioOnOff(bool isOn);
    void VibrationOnOff(bool isOn);
    void PrivacyPolicyOnOff();
    engine::Routine CMenuOperations();

    engine::RoutineHandle c_menuOperations;
    engine::Vec2 m_openPosition = kOpenPosition;
    engine::Vec2 m_closedPosition = kClosedPosition;
    float m_lerpTimer = 0.0f;
};

}  // namespace ui
