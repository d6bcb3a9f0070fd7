#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace core {
class Player;
}

namespace ui {

// The in-game display: score, level numbers, total gold and the level's progress bar.
class UIHUDController : public engine::Behaviour {
    ENGINE_COMPONENT(UIHUDController)
  public:
    void UpdateScore(int score);
    void UpdateLevel(int level);
    void UpdateCoin();
    void FillBar(float fillAmount);
    void ResetAllValues();

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::ui::Text> m_scoreValueField;
    engine::Ref<engine::ui::Text> m_levelValueField;
    engine::Ref<engine::ui::Text> m_coinValueField;
    engine::Ref<engine::ui::Text> m_currentLevelValueField;
    engine::Ref<engine::ui::Text> m_nextLevelValueField;
    engine::Ref<engine::ui::Image> m_barHorFill;

  private:
    engine::Routine CFillBar(float fillAmount);
    core::Player& Profile() const;

    engine::RoutineHandle c_fillBar;
};

}  // namespace ui
