#pragma once

// The builders of the scenes' parts, one file each: the boot scene, the game scene, and the
// screens and catalog that the game scene puts together.
namespace engine {
class GameObject;
namespace ui {
class Button;
class GridLayout;
class Image;
class Text;
class UIGroup;
}  // namespace ui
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
class BackgroundSettings;
class EndLevelPanel;
class GeneralSettings;
class ScreenFader;
class ShooterSettings;
class UIHUDController;
}  // namespace ui

namespace scenes {

// The main screen's pieces that the main menu controller drives.
struct MainScreen {
    engine::GameObject* screen = nullptr;  // the canvas; the menus are built under it
    engine::ui::UIGroup* group = nullptr;  // faded in and out as a whole
    engine::ui::Image* background = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Button* settingsButton = nullptr;
    engine::ui::Button* shootersButton = nullptr;
    engine::ui::Button* backgroundsButton = nullptr;
};

// The two shops, each with the grid that the catalog fills with its buttons.
struct ShopMenus {
    ui::ShooterSettings* shooters = nullptr;
    ui::BackgroundSettings* backgrounds = nullptr;
    engine::ui::GridLayout* shooterGrid = nullptr;     // "Shooter Grid"
    engine::ui::GridLayout* backgroundGrid = nullptr;  // "Background Grid"
};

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
MainScreen MakeMainScreen();                                           // MainScreen.cpp
ui::GeneralSettings* MakeGeneralSettings(engine::GameObject& screen);  // MenuScreens.cpp
ShopMenus MakeShopMenus(engine::GameObject& screen);                   // MenuScreens.cpp
ui::ScreenFader* MakeScreenFader();                                    // EndLevelScreen.cpp
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& game, ui::ScreenFader& fader);
void MakeAdManager();  // AdScreen.cpp: the ad manager with its identifiers
void MakeAdScreen();   // AdScreen.cpp: the test ad's card and the banner

}  // namespace scenes
