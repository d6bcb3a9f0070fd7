#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace gameplay {
class GameController;
}

namespace ui {

// The overlay that ends every level: the results (outcome, score, gold, level, best score) and the
// button that dismisses them, which ends the level and starts the next one after a win or returns
// to the main screen after a loss.
class EndLevelPanel : public engine::Behaviour {
    ENGINE_COMPONENT(EndLevelPanel)
  public:
    bool IsLevelSucceeded() const { return m_isLevelSucceeded; }
    void SetIsLevelSucceeded(bool succeeded) { m_isLevelSucceeded = succeeded; }
    void SetCoinValue(int value);
    void SetScoreValue(int value);
    void SetLevelValue(int value);
    int CoinValue() const { return m_coinValue; }
    int ScoreValue() const { return m_scoreValue; }
    int LevelValue() const { return m_levelValue; }

    void DismissEndLevelPanel();
    int GameFailCount() const { return m_gameFailCount; }

    void OnEnable() override;

    // Scene-configured.
    engine::Ref<engine::GameObject> m_endLevelPanel;
    engine::Ref<engine::ui::Text> m_coinValueField;
    engine::Ref<engine::ui::Text> m_scoreValueField;
    engine::Ref<engine::ui::Text> m_levelValueField;
    engine::Ref<engine::ui::Text> m_highestScoreValueField;
    engine::Ref<engine::ui::Button> m_dismissEndLevelPanelButton;
    engine::Ref<engine::GameObject> m_completedTextImage;
    engine::Ref<engine::GameObject> m_failedTextImage;
    engine::Ref<gameplay::GameController> m_gameController;

  private:
    void DoEndLevelOperations();

    bool m_isLevelSucceeded = false;
    int m_coinValue = 0;
    int m_scoreValue = 0;
    int m_levelValue = 0;
    int m_gameFailCount = 0;
};

}  // namespace ui
