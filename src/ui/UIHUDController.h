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
    // Shows the level's score.
    void UpdateScore(int score);
    // Shows `level` + 1 as the level number, and the profile's level and the next one at the
    // ends of the bar.
    void UpdateLevel(int level);
    // Shows the profile's gold (also every frame).
    void UpdateCoin();
    // Moves the progress bar up to `fillAmount` (0 to 1) by 0.02 a frame; nothing while the HUD
    // is hidden or while a fill runs.
    void FillBar(float fillAmount);
    // Score 0, the profile's gold and level, the bar empty; a fill under way stops.
    void ResetAllValues();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Scene-configured.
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
