/*
 * Boots the whole game on a test store and checks what the game manager reads from the preferences
 * at the start, what it writes back and when. A typical test fills the store, calls Boot, looks at
 * the profile, the log and the store, then pauses or shuts down the engine and decodes the saved
 * "Player" text. Order matters: values must be stored before Boot, and the save is read only after
 * a pause or shutdown, which is when it is written. Table tests start the app afresh between
 * cases, because the cases share one fixture.
 */
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"
#include "support/GameFixture.h"

namespace {

using core::GameManager;
using core::Player;
using testing_support::GameFixture;

class GameManagerTest : public GameFixture {
  protected:
    // Writes a profile in the form a start reads it, JSON wrapped in Base64; call it before Boot.
    void StoreProfile(const Player& p) {
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
    }
    // A fresh app on an empty store, for a table of starts.
    void Restart() {
        // The old app goes before the store is emptied, so that nothing it saves while closing
        // reaches the next case. The log is cleared too, since the tests count messages from zero.
        TearDown();
        store.DeleteAll();
        m_log.Clear();
        SetUp();
    }
};

TEST_F(GameManagerTest, FirstStartOnAnEmptyStoreUsesTheDefaultsAndWritesNothing) {
    // A volume other than 1.0 set before the start shows that Boot itself applies the default
    // audio setting, instead of the check passing on an untouched value.
    engine::AudioListener::SetVolume(TestWorld(), 0.3f);
    Boot();
    GameManager& gm = *GameManager::Instance();
    EXPECT_EQ(gm.PlayerProfile(), Player());
    EXPECT_TRUE(gm.IsVibrationOn());
    EXPECT_TRUE(gm.IsAudioOn());
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 1.0f);
    Step(30);
    EXPECT_FALSE(store.HasKey("Player")) << "the profile is written only on pause or quit";
    Eng().SetAppPaused(true);
    EXPECT_EQ(engine::Base64::Decode(store.GetString("Player")), *Player().ToJson());
}

TEST_F(GameManagerTest, StoredSettingsAndMultiplierOverrideTheProfile) {
    // The profile says 1.2 for the gold multiplier and the separate key says 1.5, so the check for
    // 1.5 tells which one wins; the gold of 40 has no rival key here and comes from the profile.
    Player saved(12, 1.5f, 1.2f, {}, 40, 3, 90, {}, 0, 0);
    StoreProfile(saved);
    store.SetInt("Audio", 0);
    store.SetInt("Vibration", 0);
    store.SetFloat("GoldMultiplier", 1.5f);
    Boot();
    GameManager& gm = *GameManager::Instance();
    EXPECT_FALSE(gm.IsAudioOn());
    EXPECT_FALSE(gm.IsVibrationOn());
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 0.0f);
    EXPECT_EQ(gm.PlayerProfile().GoldDropMultiplier(), 1.5f);
    EXPECT_EQ(gm.PlayerProfile().Gold(), 40);
    gm.SetAudio(true);
    EXPECT_EQ(store.GetInt("Audio"), 1);
    EXPECT_EQ(engine::AudioListener::Volume(TestWorld()), 1.0f);
}

TEST_F(GameManagerTest, BootSceneHandsOverToTheGameSceneOnceAndTheManagerSurvives) {
    Boot();
    EXPECT_EQ(TestWorld().ActiveSceneBuildIndex(), scenes::kGameScene);
    // Both are taken as Ref handles, which turn false once their object is destroyed; after 60
    // frames a live manager and an unchanged controller pointer rule out a second load.
    engine::Ref<GameManager> gm = GameManager::Instance();
    engine::Ref<gameplay::GameController> controller = &Controller();
    Step(60);
    EXPECT_TRUE(gm);
    EXPECT_EQ(&Controller(), controller.Get()) << "the game scene was loaded once";
}

TEST_F(GameManagerTest, StartedInTheGameSceneLoadsNoOtherScene) {
    Eng().Boot(scenes::kGameScene);
    engine::Ref<gameplay::GameController> controller = &Controller();
    Step(5);
    EXPECT_EQ(TestWorld().ActiveSceneBuildIndex(), scenes::kGameScene);
    EXPECT_EQ(&Controller(), controller.Get());
}

TEST_F(GameManagerTest, CurrentLevelRaisesTheProfileAndItsKey) {
    Boot();
    GameManager::Instance()->SetCurrentLevel(4);
    EXPECT_EQ(Profile().Level(), 4);
    EXPECT_EQ(store.GetInt("GameLevel"), 4);
}

TEST_F(GameManagerTest, UnreadableProfileIsKeptAsideAndTheGamePlaysOnWithADefaultOne) {
    // Spaces and the exclamation mark lie outside the Base64 alphabet, so decoding itself fails,
    // before any JSON is looked at.
    store.SetString("Player", "this is not base64!");
    Boot();
    // Init runs on the manager's creation and again on the first access: one warning still.
    EXPECT_EQ(m_log.Count("The stored profile is not valid Base64 text."), 1);
    EXPECT_EQ(Profile(), Player());
    EXPECT_EQ(store.GetString("Player.unreadable"), "this is not base64!");
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
    // Shutdown saves the default profile over "Player"; the kept copy has to outlive that save, as
    // it is then the only place with the old text.
    Eng().Shutdown();
    EXPECT_EQ(engine::Base64::Decode(store.GetString("Player")), *Player().ToJson());
    EXPECT_EQ(store.GetString("Player.unreadable"), "this is not base64!");
}

// A second unreadable or repaired profile (or multiplier) is kept beside the first kept copy,
// under a new name, and the first stays as it was.
TEST_F(GameManagerTest, ASecondKeptCopyGoesBesideTheFirstAndNeverReplacesIt) {
    struct Case {
        const char* name;
        const char* key;       // holds an earlier kept copy
        const char* keptAs;    // where this start keeps its copy
        std::string profile;   // stored under "Player"
        float goldMultiplier;  // stored under "GoldMultiplier" when not 0
    };
    // This decodes and parses well, but the negative gold is clamped to 0, so the case reaches the
    // kept copy through the repair path and not the unreadable one.
    const std::string repaired = engine::Base64::Encode(R"({"Gold": -7})");
    const Case cases[] = {
        {"an unreadable profile", "Player.unreadable", "Player.unreadable-2", "not base64!", 0},
        {"a repaired profile", "Player.unreadable", "Player.unreadable-2", repaired, 0},
        {"a bad multiplier", "GoldMultiplier.unreadable", "GoldMultiplier.unreadable-2",
         engine::Base64::Encode("{}"), 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetString(c.key, "kept at an earlier start");
        store.SetString("Player", c.profile);
        // Zero stands for no stored multiplier; 500 is above the limit of 101, and the empty
        // profile then supplies its default of 1.
        if (c.goldMultiplier != 0) store.SetFloat("GoldMultiplier", c.goldMultiplier);
        Boot();
        Eng().Shutdown();
        EXPECT_EQ(store.GetString(c.key), "kept at an earlier start");
        if (c.goldMultiplier != 0) {
            EXPECT_EQ(store.GetFloat(c.keptAs), c.goldMultiplier);
            EXPECT_EQ(m_log.Count("Saved preference \"GoldMultiplier\" is not a float from 1.0 to "
                                  "101.0; the profile's 1 is used and the value is kept as \"" +
                                  std::string(c.keptAs) + "\"."),
                      1);
        } else {
            EXPECT_EQ(store.GetString(c.keptAs), c.profile);
        }
        EXPECT_FALSE(store.HasKey(std::string(c.key) + "-3"))
            << "one copy, however often Init runs";
        Restart();
    }
}

// Hand-edited or damaged saves: each bad value gets one warning naming it and what is used
// instead, the rest of the profile loads and plays, the save's text stays kept beside it, and the
// next save writes only values that read back the same.
TEST_F(GameManagerTest, BadValuesInASaveAreRepairedWithOneWarningAndTheTextIsKept) {
    struct Case {
        const char* name;
        const char* profile;
        float goldMultiplier;  // stored under "GoldMultiplier" when not 0
        const char* warning;
        Player playsWith;
    };
    // Each profile also holds level 4, which must load despite the bad value. Two cases pass the
    // limits of their types: 3.5e39 is above the largest float, about 3.4e38, and 2147483648 is
    // one more than a 32-bit int can hold, so it is clamped to 2147483647. In the last case the
    // profile is sound and only the separate preference is bad.
    const Case cases[] = {
        {"a float too large for its field", R"({"BulletPower": 3.5e39, "Gold": 50, "Level": 4})", 0,
         "Saved profile: \"BulletPower\" is 3.5e+39, not a number from 1.0 to 101.0; the "
         "default 1.0 is used.",
         Player(10, 1.0f, 1.0f, {}, 50, 4, 0, {}, 0, 0)},
        {"a negative balance", R"({"Gold": -7, "Level": 4})", 0,
         "Saved profile: \"Gold\" is -7, which is below 0; it is clamped to 0.",
         Player(10, 1.0f, 1.0f, {}, 0, 4, 0, {}, 0, 0)},
        {"an overflowing balance", R"({"Gold": 2147483648, "Level": 4})", 0,
         "Saved profile: \"Gold\" is 2147483648, which is beyond the largest balance; it is "
         "clamped to 2147483647.",
         Player(10, 1.0f, 1.0f, {}, Player::kMaxGold, 4, 0, {}, 0, 0)},
        {"a wrong type", R"({"Gold": "lots", "Level": 4})", 0,
         "Saved profile: \"Gold\" is \"lots\", not a whole number; the default 0 is used.",
         Player(10, 1.0f, 1.0f, {}, 0, 4, 0, {}, 0, 0)},
        {"a stored multiplier out of range", R"({"GoldDropMultiplier": 1.2, "Level": 4})", -3.0f,
         "Saved preference \"GoldMultiplier\" is not a float from 1.0 to 101.0; the profile's "
         "1.2 is used and the value is kept as \"GoldMultiplier.unreadable\".",
         Player(10, 1.0f, 1.2f, {}, 0, 4, 0, {}, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stored = engine::Base64::Encode(c.profile);
        store.SetString("Player", stored);
        if (c.goldMultiplier != 0) store.SetFloat("GoldMultiplier", c.goldMultiplier);
        Boot();
        // All warnings are counted, not just the expected one, so an extra message of any wording
        // fails the case; the comparison adds 1 or 0.
        int warningLines = 0;
        for (const engine::LogLine& line : m_log.Lines())
            warningLines += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(m_log.Count(c.warning), 1);
        EXPECT_EQ(warningLines, 1) << "one warning, however often the profile is loaded";
        EXPECT_EQ(Profile(), c.playsWith);
        if (c.goldMultiplier != 0) {
            EXPECT_EQ(store.GetFloat("GoldMultiplier.unreadable"), c.goldMultiplier);
            // The bad value is moved, not copied: were it left under its own key, the next start
            // would meet it again.
            EXPECT_FALSE(store.HasKey("GoldMultiplier"));
        } else {
            EXPECT_EQ(store.GetString("Player.unreadable"), stored);
        }
        Tap();
        EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
        Eng().Shutdown();
        // The new save is read back as a start would read it: no warnings means its values now
        // fit, so the repair is not repeated next time.
        auto saved = Player::FromJson(*engine::Base64::Decode(store.GetString("Player")));
        ASSERT_TRUE(saved) << saved.Reason();
        EXPECT_EQ(saved->profile.Level(), c.playsWith.Level());
        EXPECT_TRUE(saved->warnings.empty()) << saved->warnings.front();
        Restart();
    }
}

// A list of fifty bad ids gives ten warnings and a count, not fifty lines.
TEST_F(GameManagerTest, ManyBadValuesInASaveGiveTenWarningsAndACount) {
    std::string list;
    for (int i = 0; i < 50; ++i)
        list += (i ? ",-" : "-") + std::to_string(i + 1);
    store.SetString("Player",
                    engine::Base64::Encode(R"({"UnlockedShooterIDList": [)" + list + "]}"));
    Boot();
    int warningLines = 0;
    for (const engine::LogLine& line : m_log.Lines())
        warningLines += line.level == engine::LogLevel::Warning;
    // Ten single warnings plus the summary line make 11, and the summary counts the remaining 50 -
    // 10 = 40.
    EXPECT_EQ(warningLines, 11);
    EXPECT_EQ(m_log.Count("... and 40 more values in the saved profile that do not fit"), 1);
    EXPECT_TRUE(Profile().UnlockedShooterIDList().empty());
}

TEST_F(GameManagerTest, EscapeQuitsAndQuittingSavesTheProfile) {
    Boot();
    Profile().GainGold(33);
    engine::InputFrame escape;
    escape.escapeDown = true;
    Step(1, escape);
    EXPECT_TRUE(Eng().QuitRequested());
    // The escape key only requests the quit; the test shuts the engine down itself before it reads
    // the save.
    Eng().Shutdown();
    auto saved = Player::FromJson(*engine::Base64::Decode(store.GetString("Player")));
    ASSERT_TRUE(saved) << saved.Reason();
    EXPECT_EQ(saved->profile.Gold(), 33);
}

// A second game in the same process, on the store of its own world: what either game writes,
// mirrors and saves lands in its own store only.
TEST_F(GameManagerTest, TwoGamesKeepTheirProfilesInTheirOwnStores) {
    StoreProfile(Player(10, 1.0f, 1.0f, {}, 40, 3, 0, {}, 0, 0));
    Boot();
    engine::Engine other;
    scenes::RegisterScenes(other);
    other.Boot(scenes::kBootScene);
    GameManager& second = *GameManager::In(other.GetWorld());
    EXPECT_EQ(second.PlayerProfile(), Player()) << "the second game's store holds no profile";

    second.PlayerProfile().GainGold(7);
    second.SetVibration(false);
    other.SetAppPaused(true);
    engine::PreferenceStore& own = other.GetWorld().Preferences();
    EXPECT_EQ(own.GetInt("Gold"), 7);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(own.GetInt("Vibration", -1), 0);
    EXPECT_TRUE(own.HasKey("Player"));
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_FALSE(store.HasKey("Vibration"));

    // The "Gold" key was absent, so it ends at 2 although the profile holds 40 + 2 = 42: the 40
    // loaded from the save is not in the key.
    Profile().GainGold(2);
    EXPECT_EQ(store.GetInt("Gold"), 2);
    EXPECT_EQ(own.GetInt("Gold"), 7);
    EXPECT_EQ(Profile().Gold(), 42);
    EXPECT_EQ(second.PlayerProfile().Gold(), 7);
}

}  // namespace
