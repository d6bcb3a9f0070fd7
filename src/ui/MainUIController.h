#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "gameplay/GameController.h"

namespace ui {

class GeneralSettings;
class UIHUDController;

// The main screen: follows the game state, showing the HUD while a level is played.
class MainUIController : public engine::Behaviour {
    ENGINE_COMPONENT(MainUIController)
  public:
    GeneralSettings* General() const;
    void DoMenuOperation(gameplay::GameController::GameState gameState);

    engine::Ref<UIHUDController> m_uiHudController;
    engine::Ref<GeneralSettings> m_settings;
    engine::Ref<engine::GameObject> m_mainUIPanel;
};

}  // namespace ui
