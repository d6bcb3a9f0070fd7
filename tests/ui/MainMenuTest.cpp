/*
 * Checks the main screen, the HUD, the settings drawer and the shops on the real booted scene,
 * partly by taps at the places of the controls and partly by direct calls to the menu. Start boots
 * the scene and runs one frame; fades and slides then move on as Step runs frames, so the frame
 * counts in the tests decide which phase a check sees. Tests that need saved values put them into
 * the store before Start.
 */
#include "core/Player.h"
#include "engine/audio/AudioListener.h"
#include "engine/storage/Base64.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGroup.h"
#include "progression/UpgradeSettings.h"
#include "support/GameFixture.h"
#include "ui/BackgroundSettings.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/ShooterSettings.h"
#include "ui/UIHUDController.h"

namespace {

using gameplay::GameController;
using State = GameController::GameState;
using testing_support::GameFixture;

// The real game scene on its main screen, as a player first sees it.
class MainMenuTest : public GameFixture {
  protected:
    // Called by each test rather than from SetUp, so that a test can first fill the store that the
    // booting game reads.
    void Start() {
        Boot();
        Step();
    }
    ui::MainUIController& Menu() { return *Controller().m_mainUIController; }
    engine::ui::UIGroup& MainGroup() { return *Menu().m_mainUIPanelGroup; }
    ui::GeneralSettings& General() { return *Menu().m_settings; }
    ui::ShooterSettings& Shooters() { return *Menu().m_shooterSettings; }
    ui::BackgroundSettings& Backgrounds() { return *Menu().m_bgSettings; }
    engine::GameObject& Hud() { return Controller().m_uiHudController->gameObject(); }
    engine::Vec2 DrawerPosition() { return General().m_menuRect->AnchoredPosition(); }

    // A finger tapping the middle of a control, as a player presses it.
    void TapOn(const engine::Component& control) {
        // The tap goes to a point on the screen, not to the control itself, so whatever takes
        // touches there gets it. A rectangle at x 100 with width 40 is tapped at x 120.
        const engine::ui::Rect r = engine::ui::RectTransform::Locate(control.gameObject()).rect;
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Needs the drawer closed and at rest, because the same button also closes it and is ignored
    // while the drawer moves. 30 frames outlast the slide.
    void OpenGeneral() {
        TapOn(*Menu().m_generalSettingsButton);
        Step(30);
        ASSERT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Open);
    }
};

TEST_F(MainMenuTest, SceneStartsOnTheMainScreenWithTheHudHiddenAndEveryMenuClosed) {
    Start();
    EXPECT_TRUE(MainGroup().gameObject().ActiveSelf());
    EXPECT_EQ(MainGroup().Alpha(), 1.0f);
    EXPECT_FALSE(Hud().ActiveSelf());
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Closed);
    EXPECT_EQ(DrawerPosition(), (engine::Vec2{75.0f, 190.0f}));
    // The casts give the list one element type; from two different pointer types the braced list
    // could not be deduced.
    for (ui::ShopMenu* shop :
         {static_cast<ui::ShopMenu*>(&Shooters()), static_cast<ui::ShopMenu*>(&Backgrounds())}) {
        EXPECT_EQ(shop->CurrentMenuState(), ui::ShopMenu::MenuState::Closed);
        EXPECT_EQ(shop->m_menuGroup->Alpha(), 0.0f);
        EXPECT_FALSE(shop->m_menuGroup->BlocksRaycasts());
    }
    EXPECT_EQ(Controller().m_uiHudController->m_scoreValueField->GetText(), "0");
}

TEST_F(MainMenuTest, LevelStartShowsTheHudAtScoreZeroAndFadesTheMainScreenOut) {
    Start();
    Tap();
    ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
    EXPECT_TRUE(Hud().ActiveSelf());
    EXPECT_EQ(Controller().m_uiHudController->m_scoreValueField->GetText(), "0");
    EXPECT_LT(MainGroup().Alpha(), 1.0f);
    EXPECT_FALSE(MainGroup().Interactable()) << "a screen on its way out takes no presses";
    // Fifty steps of 0.02 take the alpha from 1 to 0. The tap has already begun the fade, so 47
    // more frames stop just short of its end and another 5 go past it.
    Step(47);
    EXPECT_TRUE(MainGroup().gameObject().ActiveSelf()) << "50 steps of 0.02";
    Step(5);
    EXPECT_FALSE(MainGroup().gameObject().ActiveSelf());
    EXPECT_FALSE(Menu().IsFadingOutMainScreen());
}

TEST_F(MainMenuTest, LevelStartedDuringTheFadeInWaitsForItThenFadesOutFromFullOpacity) {
    Start();
    // From alpha 0 the fade-in has its whole way to go; on a screen already opaque it would end at
    // once and leave nothing to interrupt.
    MainGroup().SetAlpha(0.0f);
    Menu().DoMenuOperation(State::Ready);
    Step(10);
    const float during = MainGroup().Alpha();
    // The level start arrives ten frames into the fade-in. The HUD comes on within the call, while
    // the fade-out has to wait until the alpha has reached 1.
    Menu().DoMenuOperation(State::Playing);
    EXPECT_TRUE(Hud().ActiveSelf());
    float highest = during;
    int frames = 0;
    // The end of the fade-out switches the screen's object off, which ends the loop. The limit of
    // 200 frames keeps a fade that never finishes from hanging the test.
    while (MainGroup().gameObject().ActiveSelf() && frames < 200) {
        Step();
        ++frames;
        highest = std::max(highest, MainGroup().Alpha());
    }
    EXPECT_EQ(highest, 1.0f) << "the fade-in ended before the fade-out began";
    // Ten of the 50 steps in are done, so about 40 remain before the 50 steps out, some 90 frames
    // in all. The bounds of 89 and 93 leave room for a step taken inside the call and for a frame
    // spent between the two fades.
    EXPECT_GE(frames, 40 + 49) << "about 40 more steps in, then 50 out";
    EXPECT_LE(frames, 41 + 52);
}

TEST_F(MainMenuTest, FadeRequestsWhileTheSameFadeRunsAreIgnored) {
    Start();
    Menu().DoMenuOperation(State::Ready);
    EXPECT_FALSE(Menu().IsFadingInMainScreen()) << "already at full opacity: ends at once";
    EXPECT_EQ(MainGroup().Alpha(), 1.0f);

    Menu().DoMenuOperation(State::Playing);
    Step(20);
    const float alpha = MainGroup().Alpha();
    Menu().DoMenuOperation(State::Playing);
    EXPECT_TRUE(Hud().ActiveSelf());
    EXPECT_EQ(MainGroup().Alpha(), alpha) << "the second fade-out did not restart the first";
    // With the 20 frames above this makes 52, just past the 50 steps of a single fade. A fade
    // begun anew from full opacity by the second request would still be running here.
    Step(32);
    EXPECT_FALSE(MainGroup().gameObject().ActiveSelf());
}

TEST_F(MainMenuTest, ScreenComingBackStopsAFadeOutThatWouldSwitchItOff) {
    Start();
    Menu().DoMenuOperation(State::Playing);
    Step(10);
    // A fade-out ends by switching the screen off, so coming back has to stop it, not merely raise
    // the alpha again. 120 frames are more than a whole fade out and a whole fade in together,
    // which gives a leftover fade-out time to show itself.
    Menu().DoMenuOperation(State::Ready);
    Step(120);
    EXPECT_TRUE(MainGroup().gameObject().ActiveSelf());
    EXPECT_EQ(MainGroup().Alpha(), 1.0f);
    EXPECT_TRUE(MainGroup().Interactable());
}

TEST_F(MainMenuTest, BackgroundFadesEaseOverAtMostASecondOfGameTimeAndStopWithTime) {
    Start();
    engine::ui::Image& background = *Menu().m_mainBG;
    engine::ui::Text& title = *Menu().m_startText;
    Menu().FadeOutMainBackground();
    Step(61);
    EXPECT_EQ(background.GetColor().a, 0.0f);
    EXPECT_EQ(title.GetColor().a, 0.0f);
    EXPECT_GT(title.GetColor().r, 0.5f) << "only the alpha fades";

    TestWorld().GetTime().SetTimeScale(0.0f);
    Step();  // a frame of no game time
    // With the time scale at 0 the fade is started but gets no time, so the alpha stays at 0
    // through 30 frames. Once the scale is back at 1 the same fade runs to its end without a
    // second call.
    Menu().FadeInMainBackground();
    EXPECT_TRUE(background.RaycastTarget()) << "catches touches while it fades in";
    Step(30);
    EXPECT_EQ(background.GetColor().a, 0.0f) << "game time stands still";
    TestWorld().GetTime().SetTimeScale(1.0f);
    Step(61);
    EXPECT_EQ(background.GetColor().a, 1.0f);
    EXPECT_EQ(title.GetColor().a, 1.0f);
    EXPECT_FALSE(background.RaycastTarget());
}

TEST_F(MainMenuTest, HudIsHiddenInEveryStateButPlaying) {
    Start();
    for (State state : {State::Stopped, State::Paused, State::Finished}) {
        // Every round first turns the HUD on, so that finding it off afterwards is the work of the
        // state under test and not a remnant of the round before.
        Menu().DoMenuOperation(State::Playing);
        ASSERT_TRUE(Hud().ActiveSelf());
        Menu().DoMenuOperation(state);
        EXPECT_FALSE(Hud().ActiveSelf()) << static_cast<int>(state);
    }
}

TEST_F(MainMenuTest, SettingsButtonSlidesTheDrawerDownAndUpIgnoringPressesWhileItMoves) {
    Start();
    TapOn(*Menu().m_generalSettingsButton);
    EXPECT_TRUE(General().IsMoving());
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Closed)
        << "the state changes only when the movement ends";
    // Down means a smaller y: the drawer rests at 190 when closed and near -300 when open, so a
    // value below 190 shows that the slide has begun.
    const float y = DrawerPosition().y;
    EXPECT_LT(y, 190.0f);
    TapOn(*Menu().m_generalSettingsButton);  // ignored: still sliding
    Step(30);
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Open);
    // The tolerance of 1 lets the slide end close to its goal, while x may differ by no more than
    // rounding, since the drawer moves only vertically.
    EXPECT_NEAR(DrawerPosition().y, -300.0f, 1.0f);
    EXPECT_NEAR(DrawerPosition().x, 75.0f, 1e-3f);
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready) << "pressing a button is no tap";

    TapOn(*Menu().m_generalSettingsButton);
    Step(30);
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Closed);
    EXPECT_NEAR(DrawerPosition().y, 190.0f, 1.0f);
}

TEST_F(MainMenuTest, ShopFadesInBlockingTouchesOnlyOnceOpenAndItsButtonClosesIt) {
    Start();
    struct Case {
        const char* name;
        engine::ui::Button* button;
        ui::ShopMenu* shop;
    };
    for (const Case& c :
         {Case{"cannons", Menu().m_shooterSettingsButton.Get(), &Shooters()},
          Case{"backgrounds", Menu().m_backgroundSettingsButton.Get(), &Backgrounds()}}) {
        SCOPED_TRACE(c.name);
        engine::ui::UIGroup& group = *c.shop->m_menuGroup;
        TapOn(*c.button);
        // The group catches touches from the end of the fade-in to the end of the fade-out. The
        // close button has no listener during either fade, so a press on it then does nothing.
        EXPECT_TRUE(c.shop->IsMoving());
        EXPECT_FALSE(group.BlocksRaycasts()) << "not yet blocking while it fades in";
        EXPECT_EQ(c.shop->m_confirmAndCloseButton->OnClick().ListenerCount(), 0u);
        Step(17);
        EXPECT_EQ(c.shop->CurrentMenuState(), ui::ShopMenu::MenuState::Open);
        EXPECT_EQ(group.Alpha(), 1.0f);
        EXPECT_TRUE(group.BlocksRaycasts());

        Tap();  // the middle of the screen is now the shop's, not the field's
        EXPECT_EQ(Controller().CurrentGameState(), State::Ready);

        TapOn(*c.shop->m_confirmAndCloseButton);
        EXPECT_TRUE(c.shop->IsMoving());
        EXPECT_TRUE(group.BlocksRaycasts()) << "still blocking while it fades out";
        EXPECT_EQ(c.shop->m_confirmAndCloseButton->OnClick().ListenerCount(), 0u);
        Step(17);
        EXPECT_EQ(c.shop->CurrentMenuState(), ui::ShopMenu::MenuState::Closed);
        EXPECT_EQ(group.Alpha(), 0.0f);
        EXPECT_FALSE(group.BlocksRaycasts());
    }
    // This is the same spot where the open shops kept taps from the field. That it now starts the
    // level shows that neither group still catches touches.
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "closed shops let taps through";
}

TEST_F(MainMenuTest, LevelStartClosesTheOpenSettingsAndUnbindsItsSwitchesAtOnce) {
    Start();
    OpenGeneral();
    engine::ui::Toggle& audio = *General().m_audioOnOffButton;
    EXPECT_EQ(audio.OnValueChanged().ListenerCount(), 1u);
    // This tap misses the drawer and starts the level, so the drawer is closed by the change of
    // state and not by a button of its own.
    Tap();
    ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
    EXPECT_TRUE(General().IsMoving());
    // The listeners go when the slide begins, not when it ends, so pressing a control on the
    // departing drawer changes no setting.
    EXPECT_EQ(audio.OnValueChanged().ListenerCount(), 0u);
    EXPECT_EQ(General().m_vibrationOnOffButton->OnValueChanged().ListenerCount(), 0u);
    EXPECT_EQ(General().m_privacyPolicyButton->OnClick().ListenerCount(), 0u);
    Step(30);
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Closed);
    EXPECT_NEAR(DrawerPosition().y, 190.0f, 1.0f);
}

TEST_F(MainMenuTest, SwitchesShowTheSavedSettingsWithoutWritingThem) {
    // Only the sound has a saved value, off; vibration has none. One switch therefore has to
    // follow the store and the other the default, which is on.
    store.SetInt("Audio", 0);
    Start();
    EXPECT_FALSE(General().m_audioOnOffButton->IsOn());
    EXPECT_TRUE(General().m_vibrationOnOffButton->IsOn());
    // A change of vibration through the game manager writes this key, so its absence shows that
    // setting up the switch did not pass through there.
    EXPECT_FALSE(store.HasKey("Vibration")) << "the game manager was not asked to set it";
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 0.0f);
}

TEST_F(MainMenuTest, SwitchesOfTheOpenMenuSetSoundAndVibrationAtOnce) {
    Start();
    General().m_audioOnOffButton->SetIsOn(false);
    EXPECT_TRUE(core::GameManager::Instance()->IsAudioOn()) << "closed: the switch is not bound";
    // Put back by hand while still unbound, so that the switch agrees with the game manager again
    // and the tap below turns the sound off, not on.
    General().m_audioOnOffButton->SetIsOn(true);

    OpenGeneral();
    TapOn(*General().m_audioOnOffButton);
    EXPECT_FALSE(core::GameManager::Instance()->IsAudioOn());
    EXPECT_EQ(store.GetInt("Audio"), 0);
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 0.0f);
    TapOn(*General().m_vibrationOnOffButton);
    EXPECT_FALSE(core::GameManager::Instance()->IsVibrationOn());
    EXPECT_EQ(store.GetInt("Vibration"), 0);
    TapOn(*General().m_audioOnOffButton);
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 1.0f);
}

TEST_F(MainMenuTest, PrivacyButtonAlternatesThePolicyWhichLeavesWithTheMenu) {
    Start();
    engine::GameObject& policy = *General().m_privacyPolicy;
    OpenGeneral();
    // Three presses show, hide and show the policy again, which leaves it open for the taps that
    // follow.
    for (bool shown : {true, false, true}) {
        TapOn(*General().m_privacyPolicyButton);
        EXPECT_EQ(policy.ActiveSelf(), shown);
    }
    // The policy's first child gives the spot to tap. The touch has to end there: it may neither
    // reach the field and start a level nor close the policy.
    const engine::GameObject& panel = *policy.transform().Children().front();
    Tap(engine::ui::RectTransform::Locate(panel).rect.Center());
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready) << "a tap on the policy is no tap";
    EXPECT_TRUE(policy.ActiveSelf());
    TapOn(*General().m_privacyCloseButton);
    EXPECT_FALSE(policy.ActiveSelf()) << "its own button closes it";
    // Opened once more, so that the last check finds it closed by the drawer's leaving and not by
    // its own button.
    TapOn(*General().m_privacyPolicyButton);
    ASSERT_TRUE(policy.ActiveSelf());
    TapOn(*General().m_closeButton);
    Step(30);
    EXPECT_EQ(General().CurrentMenuState(), ui::GeneralSettings::MenuState::Closed)
        << "the drawer's own close tab closes it";
    EXPECT_FALSE(policy.ActiveSelf()) << "and the policy leaves with it";
}

}  // namespace

namespace {

// The button that ended a level stands where an upgrade button comes back: a repeated tap while
// the main screen is still fading in presses nothing, on it or on the field through it; once it
// has appeared, a tap buys.
TEST_F(MainMenuTest, TapsWhileTheMainScreenFadesInPressNothingOnIt) {
    // A player with 1000 gold, stored as Base64 over JSON before the boot, so that the game loads
    // someone who can afford the upgrade.
    core::Player rich(10, 1.0f, 1.0f, {}, 1000, 0, 0, {}, 0, 0);
    store.SetString("Player", engine::Base64::Encode(*rich.ToJson()));
    Start();
    auto* upgrades = TestWorld().FindObjectOfType<progression::UpgradeSettings>();
    engine::ui::Button& power = *upgrades->m_firePowerUpgradeButton;
    // A level is started and ended first because the main screen must come back from being
    // switched off. 60 frames outlast the 50 steps of its fade-out.
    Controller().StartLevel();
    Step(60);
    ASSERT_FALSE(MainGroup().gameObject().ActiveSelf());
    Controller().EndLevel();
    Controller().SetCurrentGameState(gameplay::GameController::GameState::Ready);
    Step();
    ASSERT_LT(MainGroup().Alpha(), 1.0f) << "the screen is still fading in";
    TapOn(power);
    EXPECT_EQ(Profile().Gold(), 1000) << "a tap during the fade-in bought nothing";
    EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Ready)
        << "nor did it start a level through the screen";
    // 120 frames are well beyond the 50 steps of a full fade-in, so the second tap meets the
    // screen at full opacity.
    Step(120);
    ASSERT_GE(MainGroup().Alpha(), 1.0f);
    // The same tap at the same place now buys: 1000 gold less the price of 10 leaves 990.
    TapOn(power);
    EXPECT_EQ(Profile().Gold(), 990) << "once shown, the screen takes taps";
}

}  // namespace
