/*
 * Slides the settings menu in and out and passes its switches on to the game manager.
 * StartMenuOperations serves both directions: the coroutine reads the menu state, moves the panel,
 * then flips the state. The controls have listeners only while the menu is fully open, added after
 * it arrives and removed before it leaves.
 */
#include "ui/GeneralSettings.h"

#include "core/GameManager.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ui {

namespace {

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp holds the result at 1 once the
// timer runs past its end.
float Smoothstep(float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

// Does not limit s itself; Smoothstep keeps it between 0 and 1.
engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float s) {
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

}  // namespace

void GeneralSettings::Start() {
    // The saved settings, shown without acting on them: the handlers are not bound yet, and
    // the toggles are told not to notify in any case.
    core::GameManager* manager = core::GameManager::Instance();
    if (engine::ui::Toggle* audio = m_audioOnOffButton.Get())
        audio->SetIsOn(manager->IsAudioOn(), false);
    if (engine::ui::Toggle* vibration = m_vibrationOnOffButton.Get())
        vibration->SetIsOn(manager->IsVibrationOn(), false);
}

void GeneralSettings::StartMenuOperations() {
    // A press while the menu is still moving is ignored, so the two directions never fight over
    // the position.
    if (!c_menuOperations) c_menuOperations = StartCoroutine(CMenuOperations());
}

engine::Routine GeneralSettings::CMenuOperations() {
    engine::ui::RectTransform* rect = m_menuRect.Get();
    if (m_menuState == MenuState::Closed) {
        // The closed position must lie above the open one in y. The loop stops within one unit of
        // the target, without snapping to it.
        while (rect && rect->AnchoredPosition().y >= m_openPosition.y + 1.0f) {
            m_lerpTimer += kLerpStep;
            rect->SetAnchoredPosition(
                Lerp(m_closedPosition, m_openPosition, Smoothstep(m_lerpTimer)));
            co_await engine::WaitForEndOfFrame{};
            // Fetched again after each wait, since the menu may have been destroyed meanwhile.
            rect = m_menuRect.Get();
        }
        // Both directions share the timer, so it has to start the next slide from zero.
        m_lerpTimer = 0.0f;
        m_menuState = MenuState::Open;
        RegisterEventListeners();
    } else {
        // Done before the slide, so that no control acts while the menu is leaving.
        RemoveEventListeners();
        while (rect && rect->AnchoredPosition().y < m_closedPosition.y - 1.0f) {
            m_lerpTimer += kLerpStep;
            rect->SetAnchoredPosition(
                Lerp(m_openPosition, m_closedPosition, Smoothstep(m_lerpTimer)));
            co_await engine::WaitForEndOfFrame{};
            rect = m_menuRect.Get();
        }
        m_lerpTimer = 0.0f;
        m_menuState = MenuState::Closed;
    }
    // Until this is emptied, further presses do nothing.
    c_menuOperations.Reset();
}

void GeneralSettings::RegisterEventListeners() {
    // Listeners can be called after this component is gone, so each holds a reference and checks
    // it first.
    engine::Ref<GeneralSettings> self = this;
    if (engine::ui::Toggle* audio = m_audioOnOffButton.Get())
        audio->OnValueChanged().AddListener([self](bool isOn) {
            if (self) self->AudioOnOff(isOn);
        });
    if (engine::ui::Toggle* vibration = m_vibrationOnOffButton.Get())
        vibration->OnValueChanged().AddListener([self](bool isOn) {
            if (self) self->VibrationOnOff(isOn);
        });
    if (engine::ui::Button* privacy = m_privacyPolicyButton.Get())
        privacy->OnClick().AddListener([self] {
            if (self) self->PrivacyPolicyOnOff();
        });
    // The policy's own close button uses the same toggle as the button that opens it.
    if (engine::ui::Button* close = m_privacyCloseButton.Get())
        close->OnClick().AddListener([self] {
            if (self) self->PrivacyPolicyOnOff();
        });
    if (engine::ui::Button* close = m_closeButton.Get())
        close->OnClick().AddListener([self] {
            // The menu is open whenever this listener exists, so the call closes it.
            if (self) self->StartMenuOperations();
        });
}

void GeneralSettings::RemoveEventListeners() {
    if (engine::ui::Toggle* audio = m_audioOnOffButton.Get())
        audio->OnValueChanged().RemoveAllListeners();
    if (engine::ui::Toggle* vibration = m_vibrationOnOffButton.Get())
        vibration->OnValueChanged().RemoveAllListeners();
    if (engine::ui::Button* privacy = m_privacyPolicyButton.Get())
        privacy->OnClick().RemoveAllListeners();
    for (auto* close : {&m_privacyCloseButton, &m_closeButton})
        if (engine::ui::Button* button = close->Get()) button->OnClick().RemoveAllListeners();
    // The policy belongs to the open menu: it leaves with it rather than staying over the
    // main screen (or the next level) with nothing left to close it.
    if (engine::GameObject* policy = m_privacyPolicy.Get()) policy->SetActive(false);
}

void GeneralSettings::AudioOnOff(bool isOn) {
    core::GameManager::Instance()->SetAudio(isOn);
}

void GeneralSettings::VibrationOnOff(bool isOn) {
    core::GameManager::Instance()->SetVibration(isOn);
}

void GeneralSettings::PrivacyPolicyOnOff() {
    if (engine::GameObject* policy = m_privacyPolicy.Get())
        policy->SetActive(!policy->ActiveInHierarchy());
}

}  // namespace ui
