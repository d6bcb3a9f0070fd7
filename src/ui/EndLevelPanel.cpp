#include "ui/EndLevelPanel.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"

namespace ui {

namespace {
void Show(engine::Ref<engine::ui::Text>& field, int value) {
    if (engine::ui::Text* text = field.Get()) text->SetNumber(value);
}
void SetActive(engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void EndLevelPanel::SetCoinValue(int value) {
    m_coinValue = value;
    Show(m_coinValueField, value);
}

void EndLevelPanel::SetScoreValue(int value) {
    m_scoreValue = value;
    Show(m_scoreValueField, value);
}

void EndLevelPanel::SetLevelValue(int value) {
    m_levelValue = value;
    Show(m_levelValueField, value);
}

void EndLevelPanel::OnEnable() {
    SetActive(m_completedTextImage, m_isLevelSucceeded);
    SetActive(m_failedTextImage, !m_isLevelSucceeded);
    Show(m_highestScoreValueField, core::GameManager::Instance()->PlayerProfile().HighestScore());
    SetActive(m_endLevelPanel, true);
}

void EndLevelPanel::DismissEndLevelPanel() {
    if (!gameObject().ActiveInHierarchy()) return;  // a second press while it closes
    DoEndLevelOperations();
}

void EndLevelPanel::DoEndLevelOperations() {
    SetActive(m_endLevelPanel, false);
    gameplay::GameController* controller = m_gameController.Get();
    if (controller) {
        controller->EndLevel();
        if (m_isLevelSucceeded) {
            controller->StartLevel();
        } else {
            ++m_gameFailCount;
            controller->SetCurrentGameState(gameplay::GameController::GameState::Ready);
        }
    }
    gameObject().SetActive(false);
}

}  // namespace ui
