/*
 * Turns game states and button presses into fades and menu toggles. DoMenuOperation starts the
 * main-screen fades, while the listeners bound in Awake pass a press on to a menu's
 * StartMenuOperations. Each fade is a coroutine with its own handle: a set handle makes a repeated
 * request do nothing, and the routine clears it as its last step. The two main-screen fades share
 * one panel, so a fade-in stops a fade-out, while a fade-out waits for a fade-in to finish.
 */
#include "ui/MainUIController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "ui/BackgroundSettings.h"
#include "ui/GeneralSettings.h"
#include "ui/ShooterSettings.h"
#include "ui/UIHUDController.h"

namespace ui {

namespace {

// A whole fade takes about 1 / 0.02 = 50 frames.
constexpr float kScreenFadeStep = 0.02f;  // opacity per frame, whatever the frame's length

// Blends each channel, alpha included: 0.2 towards 1.0 at t = 0.5 gives 0.6. It does not clamp t;
// the background fades cap it at 1 before calling.
engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace

GeneralSettings* MainUIController::General() const {
    return m_settings.Get();
}

// Each listener holds its own copies of self and handler, since bind's reference to self ends with
// this method. It asks self for the controller at each press, so a press after the controller is
// destroyed does nothing. A button missing from the scene is skipped.
void MainUIController::Awake() {
    engine::Ref<MainUIController> self = this;
    auto bind = [&self](engine::Ref<engine::ui::Button>& button,
                        void (MainUIController::*handler)()) {
        if (engine::ui::Button* b = button.Get())
            b->OnClick().AddListener([self, handler] {
                if (MainUIController* controller = self.Get()) (controller->*handler)();
            });
    };
    bind(m_generalSettingsButton, &MainUIController::OnOffGeneralMenu);
    bind(m_backgroundSettingsButton, &MainUIController::OnOffBackgroundsMenu);
    bind(m_shooterSettingsButton, &MainUIController::OnOffShootersMenu);
}

// Clears the two background handles so that these fades can be started again later: their start
// methods do nothing while the handle is set.
void MainUIController::OnDisable() {
    c_fadeOutMainBackground.Reset();
    c_fadeInMainBackground.Reset();
    StopAllCoroutines();
}

void MainUIController::OnOffGeneralMenu() {
    if (GeneralSettings* menu = m_settings.Get()) menu->StartMenuOperations();
}

void MainUIController::OnOffBackgroundsMenu() {
    if (BackgroundSettings* menu = m_bgSettings.Get()) menu->StartMenuOperations();
}

void MainUIController::OnOffShootersMenu() {
    if (ShooterSettings* menu = m_shooterSettings.Get()) menu->StartMenuOperations();
}

void MainUIController::ShowHud(bool show) {
    if (UIHUDController* hud = m_uiHudController.Get()) hud->gameObject().SetActive(show);
}

// Stopped, Paused and Finished leave the main screen as it is; the next Ready brings it back.
void MainUIController::DoMenuOperation(gameplay::GameController::GameState gameState) {
    using State = gameplay::GameController::GameState;
    switch (gameState) {
        case State::Ready:
            FadeInMainScreen();
            ShowHud(false);
            break;
        case State::Playing:
            ShowHud(true);
            FadeOutMainScreen();
            break;
        case State::Stopped:
        case State::Paused:
        case State::Finished:
            ShowHud(false);
            break;
    }
}

// ---- The main screen ---------------------------------------------------------------------------

void MainUIController::FadeInMainScreen() {
    // A fade-out still running would switch the screen off under the fade-in and leave the
    // main screen missing; the screen coming back wins.
    if (c_fadeOutMainScreen) StopCoroutine(c_fadeOutMainScreen);
    if (!c_fadeInMainScreen) c_fadeInMainScreen = StartCoroutine(CFadeInMainScreen());
}

// Both fades switch Interactable off before they move the opacity, and a finished fade-out
// deactivates the panel, so either flag being false means no presses. Without a panel the answer
// is true.
bool MainUIController::MainScreenTakesPresses() const {
    const engine::ui::UIGroup* group = m_mainUIPanelGroup.Get();
    return !group || (group->gameObject().ActiveInHierarchy() && group->Interactable());
}

// A fade-in under way is left to the routine, which waits for it; the handle is already set during
// that wait, so a second call starts nothing.
void MainUIController::FadeOutMainScreen() {
    if (!c_fadeOutMainScreen) c_fadeOutMainScreen = StartCoroutine(CFadeOutMainScreen());
}

engine::Routine MainUIController::CFadeInMainScreen() {
    engine::ui::UIGroup* group = m_mainUIPanelGroup.Get();
    // The screen takes presses once it has fully appeared: a repeated tap on the button that
    // ended the level, where an upgrade button now stands, buys nothing.
    if (group) {
        group->gameObject().SetActive(true);
        group->SetInteractable(false);
    }
    // The opacity follows this timer: 0.02 after the first step, 0.04 after the second.
    float timer = 0.0f;
    while (group && group->Alpha() < 1.0f) {
        timer += kScreenFadeStep;
        group->SetAlpha(timer);
        // Done before the wait, so presses count from the very frame that reaches full opacity.
        if (group->Alpha() >= 1.0f) group->SetInteractable(true);
        co_await engine::WaitForEndOfFrame{};
        // The panel may be destroyed during the wait, so it is looked up again before it is used.
        group = m_mainUIPanelGroup.Get();
    }
    // Needed when the panel was already at full opacity: the loop is then skipped, and presses
    // would stay switched off.
    if (group) group->SetInteractable(true);
    c_fadeInMainScreen.Reset();
}

engine::Routine MainUIController::CFadeOutMainScreen() {
    // Without this wait both routines would write the panel's opacity in turn, and neither would
    // reach its end cleanly.
    if (c_fadeInMainScreen) co_await engine::WaitUntil{[this] { return !c_fadeInMainScreen; }};
    engine::ui::UIGroup* group = m_mainUIPanelGroup.Get();
    // A screen on its way out takes no more presses: a level is being played under it.
    if (group) group->SetInteractable(false);
    float timer = 0.0f;
    while (group && group->Alpha() > 0.0f) {
        timer += kScreenFadeStep;
        group->SetAlpha(1.0f - timer);
        co_await engine::WaitForEndOfFrame{};
        group = m_mainUIPanelGroup.Get();
    }
    if (group) group->gameObject().SetActive(false);
    c_fadeOutMainScreen.Reset();
}

// ---- The main background -----------------------------------------------------------------------

void MainUIController::FadeInMainBackground() {
    if (!c_fadeInMainBackground) c_fadeInMainBackground = StartCoroutine(CFadeInMainBackground());
}

void MainUIController::FadeOutMainBackground() {
    if (!c_fadeOutMainBackground)
        c_fadeOutMainBackground = StartCoroutine(CFadeOutMainBackground());
}

// Each frame blends from the colour already reached with a growing t, so the fade speeds up. With
// frames of 0.1 seconds, an opacity of 0 goes to 0.1, then 0.1 + 0.9 * 0.2 = 0.28. Once the timer
// reaches one second t is 1 and the blend lands on its target.
engine::Routine MainUIController::CFadeInMainBackground() {
    if (engine::ui::Image* bg = m_mainBG.Get()) bg->SetRaycastTarget(true);
    float timer = 0.0f;
    for (;;) {
        engine::ui::Image* bg = m_mainBG.Get();
        if (!bg || bg->GetColor().a >= 1.0f) break;
        timer += GetWorld().GetTime().DeltaTime();
        const float t = timer < 1.0f ? timer : 1.0f;
        bg->SetColor(Lerp(bg->GetColor(), WithAlpha(bg->GetColor(), 1.0f), t));
        if (engine::ui::Text* text = m_startText.Get())
            text->SetColor(Lerp(text->GetColor(), WithAlpha(text->GetColor(), 1.0f), t));
        co_await engine::WaitForEndOfFrame{};
    }
    if (engine::ui::Image* bg = m_mainBG.Get()) {
        bg->SetColor(WithAlpha(bg->GetColor(), 1.0f));
        bg->SetRaycastTarget(false);
    }
    // The loop watches the image's opacity alone, so the text gets its end value here even if the
    // image was missing or already opaque.
    if (engine::ui::Text* text = m_startText.Get())
        text->SetColor(WithAlpha(text->GetColor(), 1.0f));
    c_fadeInMainBackground.Reset();
}

// The same blend towards 0: with frames of 0.1 seconds, an opacity of 1 goes to 0.9, then 0.9 *
// 0.8 = 0.72.
engine::Routine MainUIController::CFadeOutMainBackground() {
    float timer = 0.0f;
    for (;;) {
        engine::ui::Image* bg = m_mainBG.Get();
        if (!bg || bg->GetColor().a <= 0.0f) break;
        timer += GetWorld().GetTime().DeltaTime();
        const float t = timer < 1.0f ? timer : 1.0f;
        bg->SetColor(Lerp(bg->GetColor(), WithAlpha(bg->GetColor(), 0.0f), t));
        if (engine::ui::Text* text = m_startText.Get())
            text->SetColor(Lerp(text->GetColor(), WithAlpha(text->GetColor(), 0.0f), t));
        co_await engine::WaitForEndOfFrame{};
    }
    if (engine::ui::Image* bg = m_mainBG.Get()) bg->SetColor(WithAlpha(bg->GetColor(), 0.0f));
    if (engine::ui::Text* text = m_startText.Get())
        text->SetColor(WithAlpha(text->GetColor(), 0.0f));
    c_fadeOutMainBackground.Reset();
}

}  // namespace ui
