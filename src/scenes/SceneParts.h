#pragma once

// The builders of the scenes' parts, one file each: the boot scene, the game scene, and the
// screens and catalog that the game scene puts together.
namespace engine {
class GameObject;
}
namespace gameplay {
class GameController;
}
namespace progression {
class UnlockableManager;
}
namespace ui {
class EndLevelPanel;
class ScreenFader;
class UIHUDController;
}  // namespace ui

namespace scenes {

void BuildBootScene();  // BootScene.cpp
void BuildGameScene();  // GameScene.cpp

progression::UnlockableManager* MakeCatalog();  // Catalog.cpp
ui::UIHUDController* MakeHud();                 // HudScreen.cpp
engine::GameObject* MakeMainScreen();           // MainScreen.cpp
ui::ScreenFader* MakeScreenFader();             // EndLevelScreen.cpp
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& game, ui::ScreenFader& fader);
void MakeAdManager();  // AdScreen.cpp: the ad manager with its identifiers
void MakeAdScreen();   // AdScreen.cpp: the test ad's card and the banner

}  // namespace scenes
