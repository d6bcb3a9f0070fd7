#pragma once

// The builders of the scenes' parts, one file each: the boot scene, the game scene, and the
// screens and catalog that the game scene puts together.
namespace engine {
class GameObject;
class World;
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
class PauseScreen;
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

// Each builds into the world it is given (or into its parent's world).
void BuildBootScene(engine::World& world);  // BootScene.cpp
void BuildGameScene(engine::World& world);  // GameScene.cpp

// The catalog fills the two grids (when given) with one button per entry.
progression::UnlockableManager* MakeCatalog(engine::World& world,
                                            engine::ui::GridLayout* shooterGrid = nullptr,
                                            engine::ui::GridLayout* backgroundGrid = nullptr);
progression::UnlockableShooter* MakeShooterButtonTemplate(engine::World& world);  // ShopButtons
progression::UnlockableBackground* MakeBackgroundButtonTemplate(engine::World& world);
// The upgrade panel in a band at the bottom of `parent` (a canvas of its own when null).
engine::GameObject* MakeUpgradePanel(engine::World& world,
                                     engine::GameObject* parent);  // UpgradePanel.cpp
ui::UIHUDController* MakeHud(engine::World& world);                // HudScreen.cpp
ui::PauseScreen* MakePauseScreen(engine::World& world,
                                 gameplay::GameController& controller);  // HudScreen.cpp
MainScreen MakeMainScreen(engine::World& world);                         // MainScreen.cpp
ui::GeneralSettings* MakeGeneralSettings(engine::GameObject& screen);    // MenuScreens.cpp
ShopMenus MakeShopMenus(engine::GameObject& screen);                     // MenuScreens.cpp
ui::ScreenFader* MakeScreenFader(engine::World& world);                  // EndLevelScreen.cpp
ui::EndLevelPanel* MakeEndLevelPanel(engine::World& world, gameplay::GameController& game,
                                     ui::ScreenFader& fader);
void MakeAdManager(engine::World& world);  // AdScreen.cpp: the ad manager with its identifiers
void MakeAdScreen(engine::World& world);   // AdScreen.cpp: the test ad's card and the banner

}  // namespace scenes
