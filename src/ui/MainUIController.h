#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"
#include "gameplay/GameController.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class UIGroup;
}  // namespace engine::ui

namespace ui {

class BackgroundSettings;
class GeneralSettings;
class ShooterSettings;
class UIHUDController;

// The main screen: follows the game state, fading the main screen in when the game is ready and
// out when a level starts, showing the HUD only while a level is played; and routes the main
// screen's three buttons to the settings menu and the two shops, each press toggling its menu.
class MainUIController : public engine::Behaviour {
    ENGINE_COMPONENT(MainUIController)
  public:
    // The settings menu (null when the scene has none).
    GeneralSettings* General() const;
    // Follows a new game state: Ready fades the main screen in and hides the HUD; Playing shows
    // the HUD and fades the main screen out; the others hide the HUD.
    void DoMenuOperation(gameplay::GameController::GameState gameState);

    // Fades the main screen in (a fade-out under way stops) or out, a step a frame; a call while
    // the same fade runs does nothing. While it fades out it takes no presses.
    void FadeInMainScreen();
    // The main screen has fully appeared and takes presses: until then a tap on it, or on the
    // field through it, does nothing.
    bool MainScreenTakesPresses() const;
    void FadeOutMainScreen();
    // Not used by the game itself: for the scene to bind to controls or animations.
    void FadeInMainBackground();
    void FadeOutMainBackground();

    // A fade of the main screen runs.
    bool IsFadingInMainScreen() const { return static_cast<bool>(c_fadeInMainScreen); }
    bool IsFadingOutMainScreen() const { return static_cast<bool>(c_fadeOutMainScreen); }

    void Awake() override;
    void OnDisable() override;

    // Scene-configured.
    engine::Ref<UIHUDController> m_uiHudController;
    engine::Ref<engine::ui::Button> m_generalSettingsButton;
    engine::Ref<engine::ui::Button> m_backgroundSettingsButton;
    engine::Ref<engine::ui::Button> m_shooterSettingsButton;
    engine::Ref<GeneralSettings> m_settings;
    engine::Ref<BackgroundSettings> m_bgSettings;
    engine::Ref<ShooterSettings> m_shooterSettings;
    engine::Ref<engine::ui::UIGroup> m_mainUIPanelGroup;
    engine::Ref<engine::ui::Image> m_mainBG;
    engine::Ref<engine::ui::Text> m_startText;

  private:
    void OnOffGeneralMenu();
    void OnOffBackgroundsMenu();
    void OnOffShootersMenu();
    void ShowHud(bool show);

    engine::Routine CFadeInMainScreen();
    engine::Routine CFadeOutMainScreen();
    engine::Routine CFadeInMainBackground();
    engine::Routine CFadeOutMainBackground();

    engine::RoutineHandle c_fadeOutMainBackground;
    engine::RoutineHandle c_fadeInMainBackground;
    engine::RoutineHandle c_fadeOutMainScreen;
    engine::RoutineHandle c_fadeInMainScreen;
};

}  // namespace ui
