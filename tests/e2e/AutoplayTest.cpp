#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bot/AutoPlayer.h"
#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "core/MonoManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "gameplay/Constants.h"
#include "scenes/Scenes.h"
#include "support/GameFixture.h"
#include "ui/BackgroundSettings.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/ShooterSettings.h"

namespace {

using State = gameplay::GameController::GameState;
using engine::TouchPhase;

// Follows the bot's finger frame by frame: one finger at most, id 0, down with Began, up with
// Ended, Moved or Stationary in between, as a real touch screen reports it.
class FingerLog {
  public:
    void See(const engine::InputFrame& frame) {
        if (frame.touchCount > 1) Fault("two touches in one frame");
        if (frame.touchCount == 0) {
            if (m_down) Fault("the finger vanished without an Ended");
            return;
        }
        const engine::Touch& t = frame.touches[0];
        if (t.fingerId != 0) Fault("a finger other than 0");
        switch (t.phase) {
            case TouchPhase::Began:
                if (m_down) Fault("Began while already down");
                m_down = true;
                ++m_presses;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!m_down) Fault("moved while up");
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!m_down) Fault("lifted while up");
                m_down = false;
                break;
        }
    }
    int Presses() const { return m_presses; }
    const std::string& Faults() const { return m_faults; }

  private:
    void Fault(const char* what) {
        if (m_faults.empty()) m_faults = what;
    }
    bool m_down = false;
    int m_presses = 0;
    std::string m_faults;
};

class AutoplayTest : public testing_support::GameFixture {
  protected:
    // The bot plays, as the frame driver would run it, until it asks the app to quit or the game
    // time runs out. Returns the game seconds played.
    double RunBot(bot::AutoPlayer& player, double maxSeconds) {
        const double start = TestWorld().GetTime().GameTime();
        while (!Eng().QuitRequested() && TestWorld().GetTime().GameTime() - start < maxSeconds) {
            engine::InputFrame input;
            player.Fill(input);
            finger.See(input);
            fingerTrail.push_back(input.touchCount ? input.touches[0].position.x : -1.0f);
            Step(1, input);
        }
        return TestWorld().GetTime().GameTime() - start;
    }

    // The app's quit path (the profile is saved into the store), then a second start of the app,
    // on what the first one stored or on nothing.
    void Relaunch(uint64_t seed, bool keepProfile = true) {
        Eng().Shutdown();
        if (keepProfile) nextStore.SetString("Player", store.GetString("Player"));
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>();
        Eng().GetWorld().SetPreferences(&nextStore);
        Eng().GetWorld().GetRandom().InitState(seed);
        scenes::RegisterScenes(Eng());
        Boot();
    }

    FingerLog finger;
    std::vector<float> fingerTrail;  // the finger's x each frame; -1 while it is up
    engine::PreferenceStore nextStore;
};

TEST_F(AutoplayTest, BotWinsTheFirstLevelAndTheNextOneInALaterSession) {
    TestWorld().GetRandom().InitState(5);
    Boot();
    {
        bot::AutoPlayer player(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
        RunBot(player, 180.0);
        EXPECT_EQ(player.LevelsWon(), 1);
        EXPECT_EQ(player.LevelsLost(), 0);
        EXPECT_TRUE(Eng().QuitRequested()) << "the bot quits once its level has ended";
        EXPECT_TRUE(m_log.Contains("Level Finished Successfully!"));
        EXPECT_EQ(Profile().Level(), 1);
        EXPECT_GT(Profile().Gold(), 0) << "coins were there to pick up";
        EXPECT_GT(Profile().HighestScore(), 0);
        EXPECT_EQ(finger.Faults(), "");
        EXPECT_EQ(finger.Presses(), 3 + player.TripleGoldTaken() + player.AdsClosedEarly())
            << "one tap to start, one finger held down, then the end panel's buttons";
    }

    Relaunch(6);
    ASSERT_EQ(Profile().Level(), 1) << "the second session plays on from the saved profile";
    m_log.Clear();
    bot::AutoPlayer player(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
    RunBot(player, 180.0);
    EXPECT_EQ(player.LevelsWon(), 1);
    EXPECT_TRUE(m_log.Contains("Level Finished Successfully!"));
    EXPECT_EQ(Profile().Level(), 2);
    EXPECT_EQ(finger.Faults(), "");
}

// Same seed, same game: a second start of the app on an empty profile plays the level out frame
// for frame as the first did.
TEST_F(AutoplayTest, BotPlaysTheSameGameFromTheSameSeed) {
    TestWorld().GetRandom().InitState(9);
    Boot();
    bot::AutoPlayer first(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
    RunBot(first, 180.0);
    ASSERT_EQ(first.LevelsEnded(), 1);
    const std::vector<float> firstTrail = fingerTrail;
    const int firstScore = Profile().HighestScore();

    fingerTrail.clear();
    Relaunch(9, false);
    ASSERT_EQ(Profile().Level(), 0);
    bot::AutoPlayer second(TestWorld(), bot::AutoPlayer::Options{.levels = 1});
    RunBot(second, 180.0);
    EXPECT_EQ(second.LevelsWon(), first.LevelsWon());
    EXPECT_EQ(Profile().HighestScore(), firstScore);
    EXPECT_EQ(fingerTrail, firstTrail);
}

// What the bot's dodging is for: a finger held still under a falling block takes the block on
// the cannon and the level is lost. (Blocks of a later level, with points enough to outlast the
// bullets on the way down.)
TEST_F(AutoplayTest, FingerHeldStillUnderAFallingBlockLosesTheLevel) {
    TestWorld().GetRandom().InitState(5);
    Boot();
    Profile().SetLevel(20);
    Tap();
    ASSERT_EQ(Controller().CurrentGameState(), State::Playing);

    bot::FieldGeometry geometry;
    bot::FieldView view;
    bot::BlockSighting falling;
    bool found = false;
    for (int frame = 0; frame < 60 * 10 && !found; ++frame) {
        Step();
        if (!view.Read(Eng().GetWorld(), geometry)) continue;
        for (const bot::BlockSighting& b : view.Blocks())
            if (!b.entering && b.velocity.y < -1.0f) {
                falling = b;
                found = true;
            }
    }
    ASSERT_TRUE(found) << "no block came down within 10 s";
    ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
    // Where it will reach the cannon's height: its sideways drift until then.
    const float drop = falling.position.y - (geometry.floorTop + falling.radius + 0.5f);
    const float v = -falling.velocity.y;
    const float t = (-v + std::sqrt(v * v + 2.0f * geometry.gravity * drop)) / geometry.gravity;
    const float x = falling.position.x + falling.velocity.x * t;
    const engine::Vec3 at =
        engine::Camera::Main(TestWorld())->WorldToScreenPoint({x, geometry.shooterY, 0});

    engine::InputFrame down;
    down.AddTouch(0, {at.x, at.y}, TouchPhase::Began);
    Step(1, down);
    engine::InputFrame held;
    held.AddTouch(0, {at.x, at.y}, TouchPhase::Stationary);
    for (int frame = 0; frame < 60 * 5 && Controller().CurrentGameState() == State::Playing;
         ++frame)
        Step(1, held);
    Step(2, held);
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused) << "the level is lost";
}

// The end panel cannot be dismissed yet, so a second level never begins: asked for two, the bot
// gives up waiting and quits, saying why.
TEST_F(AutoplayTest, BotGoesOnFromTheEndPanelAndQuitsAfterTheLevelsAsked) {
    TestWorld().GetRandom().InitState(5);
    Boot();
    bot::AutoPlayer player(TestWorld(),
                           bot::AutoPlayer::Options{.levels = 2, .newLevelTimeout = 10.0f});
    RunBot(player, 400.0);
    EXPECT_EQ(player.LevelsEnded(), 2);
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Info, "Level Finished Successfully!"));
    EXPECT_GE(Profile().Level(), 1);
    EXPECT_EQ(finger.Faults(), "");
}

// The main screen's buttons and an open settings panel over the middle of the screen: the bot
// taps the field around them, and after a lost level it is back on the main screen and starts
// the next one, never pressing a menu's button on the way.
TEST_F(AutoplayTest, BotTapsTheFieldAroundTheMenusAndNeverOpensOne) {
    TestWorld().GetRandom().InitState(5);
    Boot();
    Step();
    ui::MainUIController& menu = *Controller().m_mainUIController;
    ui::GeneralSettings& general = *menu.m_settings;
    general.StartMenuOperations();
    Step(30);
    ASSERT_EQ(general.CurrentMenuState(), ui::GeneralSettings::MenuState::Open);
    general.m_privacyPolicyButton->OnClick().Invoke();
    ASSERT_TRUE(general.m_privacyPolicy->ActiveSelf()) << "the policy covers the middle";

    // Not shopping: the shops it would open on purpose are not what this test is about.
    bot::AutoPlayer player(TestWorld(), bot::AutoPlayer::Options{.levels = 3, .spendGold = false});
    bool failed = false;
    int menuMoves = 0;
    while (!Eng().QuitRequested() && TestWorld().GetTime().GameTime() < 400.0) {
        engine::InputFrame input;
        player.Fill(input);
        finger.See(input);
        const bool wasOpen = general.CurrentMenuState() == ui::GeneralSettings::MenuState::Open;
        Step(1, input);
        if (!wasOpen && general.IsMoving()) ++menuMoves;
        if (menu.m_shooterSettings->IsMoving() || menu.m_bgSettings->IsMoving()) ++menuMoves;
        // Lose the first level as soon as it runs, to come back to the main screen.
        if (!failed && Controller().CurrentGameState() == State::Playing) {
            Controller().FailLevel();
            failed = true;
        }
    }
    EXPECT_EQ(player.LevelsLost(), 1);
    EXPECT_EQ(player.LevelsEnded(), 3) << "it went on from the main screen after the loss";
    EXPECT_EQ(menuMoves, 0) << "no menu was opened";
    EXPECT_EQ(general.CurrentMenuState(), ui::GeneralSettings::MenuState::Closed)
        << "the first level start closed the settings";
    EXPECT_EQ(finger.Faults(), "");
}

}  // namespace
