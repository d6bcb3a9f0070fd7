#include "ui/MainUIController.h"

#include "engine/scene/GameObject.h"
#include "ui/GeneralSettings.h"
#include "ui/UIHUDController.h"

namespace ui {

GeneralSettings* MainUIController::General() const {
    return m_settings.Get();
}

void MainUIController::DoMenuOperation(gameplay::GameController::GameState gameState) {
    using State = gameplay::GameController::GameState;
    engine::GameObject* hud = m_uiHudController ? &m_uiHudController->gameObject() : nullptr;
    switch (gameState) {
        case State::Ready:
            if (m_mainUIPanel) m_mainUIPanel->SetActive(true);
            if (hud) hud->SetActive(false);
            break;
        case State::Playing:
            if (hud) hud->SetActive(true);
            if (m_mainUIPanel) m_mainUIPanel->SetActive(false);
            break;
        case State::Stopped:
        case State::Paused:
        case State::Finished:
            if (hud) hud->SetActive(false);
            break;
    }
}

}  // namespace ui
