#include "core/GameManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/DataManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "scenery/BackgroundController.h"
#include "shooter/Shooter.h"

namespace core {

namespace {
constexpr const char* kUnreadableCopyKey = "Player.unreadable";

// Where a copy kept for the player goes: `base` while it is free, else `base`-2, -3...; nothing
// kept earlier is ever replaced. Empty when `text` is already kept (the manager's Init runs more
// than once on the same store).
std::string KeepKey(const engine::PreferenceStore& store, const std::string& base,
                    const std::string* text = nullptr) {
    for (int n = 1;; ++n) {
        std::string key = n == 1 ? base : base + "-" + std::to_string(n);
        if (!store.HasKey(key)) return key;
        if (text && store.GetString(key) == *text) return {};
    }
}

void KeepProfileText(engine::PreferenceStore& store) {
    const std::string text = store.GetString(DataManager::kPlayerKey);
    std::string key = KeepKey(store, kUnreadableCopyKey, &text);
    if (!key.empty()) store.SetString(key, text);
}
}  // namespace

void GameManager::Init() {
    engine::PreferenceStore& store = GetWorld().Preferences();
    if (store.HasKey(DataManager::kPlayerKey)) {
        std::optional<Player> loaded = DataManager::Instance()->LoadPlayerFromMemory();
        if (loaded) {
            m_player = std::move(*loaded);
            // Some members were repaired: the save's own text stays beside the repaired one.
            if (DataManager::Instance()->LastLoadRepaired()) KeepProfileText(store);
        } else {
            // Play on with a fresh profile, but keep the unreadable text beside it: the next
            // save replaces "Player", and the player's progress must stay recoverable by hand.
            KeepProfileText(store);
            m_player = Player();
        }
    } else {
        m_player = Player();
    }
    if (store.HasKey("GoldMultiplier")) {
        // Another kind under the key reads as NaN, which fails the range test.
        float multiplier = store.GetFloat("GoldMultiplier", std::nanf(""));
        if (multiplier >= Player::kUpgradeFactorRange.min &&
            multiplier <= Player::kUpgradeFactorRange.max) {
            m_player.SetGoldDropMultiplier(multiplier);
        } else {
            // Kept under a key of its own, as an unreadable profile is, and never written back
            // where the game reads it.
            char profileValue[32];
            std::snprintf(profileValue, sizeof profileValue, "%g", m_player.GoldDropMultiplier());
            const std::string kept = KeepKey(store, "GoldMultiplier.unreadable");
            engine::Log::Warning(
                "Saved preference \"GoldMultiplier\" is not a float from 1.0 to 101.0; the "
                "profile's " +
                std::string(profileValue) + " is used and the value is kept as \"" + kept + "\".");
            store.MoveKey("GoldMultiplier", kept);
        }
    }
    m_player.MirrorInto(&store);
    m_isVibrationOn = !store.HasKey("Vibration") || store.GetInt("Vibration") == 1;
    m_isAudioOn = !store.HasKey("Audio") || store.GetInt("Audio") == 1;
    engine::AudioListener::SetVolume(
        GetWorld(), store.HasKey("Audio") ? static_cast<float>(store.GetInt("Audio")) : 1.0f);
}

shooter::Shooter* GameManager::ActiveShooter() const {
    return m_activeShooter.Get();
}
void GameManager::SetActiveShooter(shooter::Shooter* shooter) {
    m_activeShooter = shooter;
}
scenery::BackgroundController* GameManager::BackgroundController() const {
    return m_backgroundController.Get();
}
void GameManager::SetBackgroundController(scenery::BackgroundController* controller) {
    m_backgroundController = controller;
}

void GameManager::SetPlayerProfile(Player player) {
    m_player = std::move(player);
    m_player.MirrorInto(&GetWorld().Preferences());
}

void GameManager::SetCurrentLevel(int level) {
    m_player.SetLevel(level);
    GetWorld().Preferences().SetInt("GameLevel", m_player.Level());
}

void GameManager::SetVibration(bool isOn) {
    m_isVibrationOn = isOn;
    GetWorld().Preferences().SetInt("Vibration", isOn ? 1 : 0);
}

void GameManager::SetAudio(bool isOn) {
    m_isAudioOn = isOn;
    engine::PreferenceStore& store = GetWorld().Preferences();
    store.SetInt("Audio", isOn ? 1 : 0);
    engine::AudioListener::SetVolume(GetWorld(), static_cast<float>(store.GetInt("Audio")));
}

void GameManager::Awake() {
    Init();
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
    if (GetWorld().ActiveSceneBuildIndex() == 0) GetWorld().LoadScene(1);
}

void GameManager::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::Escape)) GetWorld().RequestQuit();
}

void GameManager::SaveProfile() {
    DataManager::Instance()->SavePlayer(m_player);
}

void GameManager::SaveAtLevelEnd(std::string_view moment) {
    SaveProfile();
    uint64_t save = GetWorld().Preferences().SaveInBackground();
    engine::Log::Info("Saving the profile, " + std::string(moment) + " (level " +
                      std::to_string(m_player.Level()) + ", gold " +
                      std::to_string(m_player.Gold()) + ", save " + std::to_string(save) + ")");
}

void GameManager::PrepareMirrorsForPlay() {
    engine::PreferenceStore& store = GetWorld().Preferences();
    if (!store.HasKey("HighestScore")) store.SetInt("HighestScore", m_player.HighestScore());
    // The mirror holds the last amount gained or spent: none yet.
    if (!store.HasKey("Gold")) store.SetInt("Gold", 0);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveProfile();
}

void GameManager::OnApplicationQuit() {
    SaveProfile();
}

}  // namespace core
