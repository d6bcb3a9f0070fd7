#include "core/DataManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/storage/Base64.h"
#include "support/GameFixture.h"

namespace {

using core::GameManager;
using core::Player;
using testing_support::GameFixture;

class GameManagerTest : public GameFixture {
  protected:
    void StoreProfile(const Player& p) {
        store.SetString("Player", engine::Base64::Encode(p.ToJson()));
    }
};

TEST_F(GameManagerTest, FirstStartOnAnEmptyStoreUsesTheDefaultsAndWritesNothing) {
    engine::AudioListener::SetVolume(0.3f);
    Boot();
    GameManager& gm = *GameManager::Instance();
    EXPECT_EQ(gm.PlayerProfile(), Player());
    EXPECT_TRUE(gm.IsVibrationOn());
    EXPECT_TRUE(gm.IsAudioOn());
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    Step(30);
    EXPECT_FALSE(store.HasKey("Player")) << "the profile is written only on pause or quit";
    Eng().SetAppPaused(true);
    EXPECT_EQ(engine::Base64::Decode(store.GetString("Player")), Player().ToJson());
}

TEST_F(GameManagerTest, StoredSettingsAndMultiplierOverrideTheProfile) {
    Player saved(12, 1.5f, 1.2f, {}, 40, 3, 90, {}, 0, 0);
    StoreProfile(saved);
    store.SetInt("Audio", 0);
    store.SetInt("Vibration", 0);
    store.SetFloat("GoldMultiplier", 1.5f);
    Boot();
    GameManager& gm = *GameManager::Instance();
    EXPECT_FALSE(gm.IsAudioOn());
    EXPECT_FALSE(gm.IsVibrationOn());
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(gm.PlayerProfile().GoldDropMultiplier(), 1.5f);
    EXPECT_EQ(gm.PlayerProfile().Gold(), 40);
    gm.SetAudio(true);
    EXPECT_EQ(store.GetInt("Audio"), 1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(GameManagerTest, BootSceneHandsOverToTheGameSceneOnceAndTheManagerSurvives) {
    Boot();
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), scenes::kGameScene);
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
    EXPECT_EQ(engine::SceneManager::ActiveSceneBuildIndex(), scenes::kGameScene);
    EXPECT_EQ(&Controller(), controller.Get());
}

TEST_F(GameManagerTest, CurrentLevelRaisesTheProfileAndItsKey) {
    Boot();
    GameManager::Instance()->SetCurrentLevel(4);
    EXPECT_EQ(Profile().Level(), 4);
    EXPECT_EQ(store.GetInt("GameLevel"), 4);
}

TEST_F(GameManagerTest, UnreadableProfileIsKeptAsideAndTheGamePlaysOnWithADefaultOne) {
    store.SetString("Player", "this is not base64!");
    Boot();
    // Init runs on the manager's creation and again on the first access through Instance.
    EXPECT_EQ(m_log.Count("The stored profile is not valid Base64 text."), 2);
    EXPECT_EQ(Profile(), Player());
    EXPECT_EQ(store.GetString("Player.unreadable"), "this is not base64!");
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
    Eng().Shutdown();
    EXPECT_EQ(engine::Base64::Decode(store.GetString("Player")), Player().ToJson());
    EXPECT_EQ(store.GetString("Player.unreadable"), "this is not base64!");
}

TEST_F(GameManagerTest, WrongTypeInTheStoredProfileGivesNoProfileAndAWarning) {
    store.SetString("Player", engine::Base64::Encode(R"({"Gold": "lots"})"));
    Boot();
    auto loaded = core::DataManager::Instance()->LoadPlayerFromMemory();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Warning,
                               "The stored profile could not be read: member \"Gold\" is not a "
                               "32-bit integer."));
}

TEST_F(GameManagerTest, EscapeQuitsAndQuittingSavesTheProfile) {
    Boot();
    Profile().GainGold(33);
    engine::InputFrame escape;
    escape.escapeDown = true;
    Step(1, escape);
    EXPECT_TRUE(Eng().QuitRequested());
    Eng().Shutdown();
    std::string error;
    auto saved = Player::FromJson(*engine::Base64::Decode(store.GetString("Player")), error);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Gold(), 33);
}

}  // namespace
