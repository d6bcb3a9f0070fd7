#include "ui/PauseScreen.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"

namespace ui {

void PauseScreen::OnApplicationPause(bool paused) {
    if (!paused || m_holding) return;
    const gameplay::GameController* controller = m_gameController.Get();
    if (!controller ||
        controller->CurrentGameState() != gameplay::GameController::GameState::Playing)
        return;
    m_holding = true;
    m_heldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* overlay = m_overlay.Get()) overlay->SetActive(true);
}

void PauseScreen::Update() {
    if (!m_holding) return;
    const gameplay::GameController* controller = m_gameController.Get();
    if (!controller ||
        controller->CurrentGameState() != gameplay::GameController::GameState::Playing)
        return Release();  // the level ended some other way: nothing is left to hold
    bool pressed = engine::Input::GetMouseButtonDown(0);
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) pressed = true;
    if (pressed) Release();
}

void PauseScreen::Release() {
    m_holding = false;
    engine::Time::SetTimeScale(m_heldTimeScale);
    if (engine::GameObject* overlay = m_overlay.Get()) overlay->SetActive(false);
}

}  // namespace ui
