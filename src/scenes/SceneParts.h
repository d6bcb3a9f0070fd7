#pragma once

// The builders of the scenes' parts, one file each: the boot scene, the game scene, and the
// screens and catalog that the game scene puts together.
namespace engine {
class GameObject;
namespace ui {
class GridLayout;
}
}  // namespace engine
namespace gameplay {
class GameController;
}
namespace progression {
class UnlockableBackground;
class UnlockableManager;
class UnlockableShooter;
}  // namespace progression
namespace ui {
class EndLevelPanel;
class UIHUDController;
}  // namespace ui

namespace scenes {

void BuildBootScene();  // BootScene.cpp
void BuildGameScene();  // GameScene.cpp

// The catalog fills the two grids (when given) with one button per entry.
progression::UnlockableManager* MakeCatalog(engine::ui::GridLayout* shooterGrid = nullptr,
                                            engine::ui::GridLayout* backgroundGrid = nullptr);
progression::UnlockableShooter* MakeShooterButtonTemplate();        // ShopButtons.cpp
progression::UnlockableBackground* MakeBackgroundButtonTemplate();  // ShopButtons.cpp
// The upgrade panel in a band at the bottom of `parent` (a canvas of its own when null).
engine::GameObject* MakeUpgradePanel(engine::GameObject* parent);      // UpgradePanel.cpp
ui::UIHUDController* MakeHud();                                        // HudScreen.cpp
engine::GameObject* MakeMainScreen();                                  // MainScreen.cpp
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& game);  // EndLevelScreen.cpp

}  // namespace scenes
