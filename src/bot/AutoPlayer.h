#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "bot/MovePlanner.h"
#include "bot/Shopper.h"
#include "bot/StepClock.h"
#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "gameplay/GameController.h"

namespace engine {
class World;
}
namespace engine::ui {
class Button;
}
namespace ui {
class PauseScreen;
}

namespace bot {

// The demo player. It watches the screen (the blocks, their numbers, the coins, the cannon, and
// whether the main screen, the level or the end panel is up) and plays with one finger, the way a
// person would: a tap starts a level, and while it runs the finger stays down (so the cannon
// fires) and slides to where the cannon should go. It counts the levels that end, won or lost,
// and quits through the app's quit path after the number it was asked to play. On the main
// screen it first spends its gold on upgrades, tapping their buttons as a player does.
//
// Install it as the frame driver's extra input source: its finger replaces the frame's touches;
// it reads and quits the world it is given.
// It reads no wall clock and draws on no shared random generator: the same game plays the same
// way.
class AutoPlayer : public engine::InputSource {
  public:
    // One ended level, for the balance report: what the profile held when it began, the gold
    // spent on the main screen just before it, and how it went.
    struct LevelRecord {
        int level = 0;
        bool won = false;
        double seconds = 0.0;
        int goldEarned = 0;
        long long goldSpent = 0;
        Shopper::Spending spentOn;  // the same gold by what it bought
        bool secondChance = false;  // the level went on after a second chance
        int fireSpeed = 0;
        float power = 0.0f;
        float multiplier = 0.0f;
    };

    struct Options {
        int levels = 0;  // quit once this many levels have ended; 0: play on
        // On the end panel with nothing to tap for this many seconds, stop waiting and quit.
        float newLevelTimeout = 10.0f;
        // On the main screen, spend the gold on upgrades before starting the next level.
        bool spendGold = true;
        // 1 plays its best; lower reacts later and aims and dodges worse, as a weaker player.
        float skill = 1.0f;
        // Its own draws (skill errors, whether to take triple gold or close an ad early).
        uint64_t seed = 1;
    };

    explicit AutoPlayer(engine::World& world) : AutoPlayer(world, Options{}) {}
    AutoPlayer(engine::World& world, Options options);
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void Fill(engine::InputFrame& frame) override;

    // A level ends when its results are dismissed (a level continued after a second chance
    // has not ended).
    int LevelsEnded() const { return m_levelsWon + m_levelsLost; }
    int LevelsWon() const { return m_levelsWon; }
    int LevelsLost() const { return m_levelsLost; }
    // Purchases made through taps on the main screen and in its shops.
    int Purchases() const { return m_shopper.Purchases(); }
    const Shopper::Spending& Spent() const { return m_shopper.Spent(); }
    const std::vector<LevelRecord>& LevelRecords() const { return m_records; }
    int SecondChancesTaken() const { return m_secondChances; }
    int LevelsContinued() const { return m_continued; }
    int TripleGoldTaken() const { return m_tripleGolds; }
    int AdsClosedEarly() const { return m_adsClosedEarly; }
    // Game seconds the last ended level was played for.
    double LastLevelSeconds() const { return m_lastLevelSeconds; }

  private:
    using State = gameplay::GameController::GameState;
    enum class Finger { Up, Tapping, Holding };

    gameplay::GameController* Controller();
    void NoteStateChange(State state);
    void Quit(const char* reason);
    bool PausedLevelShown();
    void Press(engine::InputFrame& frame, engine::Vec2 at);
    void Lift(engine::InputFrame& frame);
    void Tap(engine::InputFrame& frame);
    void ShopOrStart(engine::InputFrame& frame);
    void BeginRecord();
    void RecordLevel(bool won);
    void TapAt(engine::InputFrame& frame, engine::Vec2 at);
    // The button of that name, as a player sees it: shown, responding, fully faded in.
    const engine::ui::Button* FindButton(const char* name) const;
    // False while a tap just made keeps the finger from tapping again.
    bool TapButton(engine::InputFrame& frame, const engine::ui::Button& button);
    bool WatchAd(engine::InputFrame& frame);
    bool AdCloseButtonUp();
    void EndOfLevel(engine::InputFrame& frame);
    float Draw01();
    float SkilledTarget(float targetX, MovePlanner::Goal goal);
    void Play(engine::InputFrame& frame);
    void WaitForNextLevel();
    float TrackShooterVelocity(float shooterX);

    engine::World& m_world;
    Options m_options;
    FieldGeometry m_geometry;
    FieldView m_view;
    MovePlanner m_planner;
    StepClock m_stepClock;
    engine::Ref<gameplay::GameController> m_controller;
    engine::Ref<const engine::GameObject> m_adClose;
    engine::Ref<const ui::PauseScreen> m_pauseScreen;
    State m_lastState = State::Ready;
    Finger m_finger = Finger::Up;
    engine::Vec2 m_fingerAt{};
    float m_tapCooldown = 0.0f;
    float m_sinceLevelEnded = 0.0f;
    double m_levelSeconds = 0.0;
    double m_lastLevelSeconds = 0.0;
    int m_levelsWon = 0;
    int m_levelsLost = 0;
    Shopper m_shopper;
    std::vector<LevelRecord> m_records;
    LevelRecord m_current;
    long long m_goldBeforeShopping = -1;  // the gold when the last level ended, or at the start
    Shopper::Spending m_spentBefore;      // the shopper's spending when the last record began
    long long m_goldAtLevelStart = 0;
    bool m_quitting = false;
    // The cannon's follow, replayed from what the finger asked of it last frame.
    bool m_cannonFollowed = false;
    float m_lastShooterX = 0.0f;
    float m_lastTargetX = 0.0f;
    float m_shooterVelocity = 0.0f;
    // The end of a level, as the bot plays it.
    bool m_tookSecondChance = false;
    bool m_decidedTripleGold = false;
    bool m_wantsTripleGold = false;
    int m_endWaitFrames = 0;
    bool m_watchingAd = false;
    int m_closeAdInFrames = -1;  // -1: watch to the end
    int m_adFrames = 0;
    int m_secondChances = 0;
    int m_continued = 0;
    int m_tripleGolds = 0;
    int m_winsSinceShopping = 0;
    int m_adsClosedEarly = 0;
    // Skill: past targets (the reaction delay), the aim's wander, a dodge it misses.
    static constexpr int kTargetHistory = 32;
    std::array<float, kTargetHistory> m_targets{};
    int m_targetCount = 0;
    float m_aimOffset = 0.0f;
    float m_aimHold = 0.0f;
    float m_frozenTarget = 0.0f;
    float m_freezeLeft = 0.0f;
    bool m_wasEscaping = false;
    uint64_t m_random;
    uint64_t m_choices;
};

}  // namespace bot
