/*
 * Freezes a level in play by setting the world's time scale to 0, and restores the earlier scale
 * at the next press or when the level is no longer being played. OnApplicationPause begins the
 * hold, Update watches for its end and Release undoes it.
 */
#include "ui/PauseScreen.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"

namespace ui {

void PauseScreen::OnApplicationPause(bool paused) {
    // A second pause during a hold must be ignored: it would store the time scale of 0, and
    // Release would then leave the game stopped.
    if (!paused || m_holding) return;
    const gameplay::GameController* controller = m_gameController.Get();
    if (!controller ||
        controller->CurrentGameState() != gameplay::GameController::GameState::Playing)
        return;
    m_holding = true;
    m_heldTimeScale = GetWorld().GetTime().TimeScale();
    GetWorld().GetTime().SetTimeScale(0.0f);
    if (engine::GameObject* overlay = m_overlay.Get()) overlay->SetActive(true);
}

void PauseScreen::Update() {
    if (!m_holding) return;
    const gameplay::GameController* controller = m_gameController.Get();
    if (!controller ||
        controller->CurrentGameState() != gameplay::GameController::GameState::Playing)
        return Release();  // the level ended some other way: nothing is left to hold
    bool pressed = GetWorld().GetInput().GetMouseButtonDown(0);
    // Touches are checked for their first frame, so a finger already down does not release.
    for (int i = 0; i < GetWorld().GetInput().TouchCount(); ++i)
        if (GetWorld().GetInput().GetTouch(i).phase == engine::TouchPhase::Began) pressed = true;
    if (pressed) Release();
}

void PauseScreen::Release() {
    m_holding = false;
    GetWorld().GetTime().SetTimeScale(m_heldTimeScale);
    if (engine::GameObject* overlay = m_overlay.Get()) overlay->SetActive(false);
}

}  // namespace ui
