#pragma once

#include <string_view>

#include "core/MonoManager.h"
#include "core/Player.h"
#include "scenery/Background.h"

namespace shooter {
class Shooter;
}
namespace scenery {
class BackgroundController;
}

namespace core {

// Owns the profile and the sound and vibration settings for the life of the app; hands the boot
// scene over to the game scene, quits on Escape and saves the profile on pause and on quit.
class GameManager : public MonoManager<GameManager> {
    ENGINE_COMPONENT(GameManager)
  public:
    // The shooter in play, which registers itself; null before it does or once it is destroyed.
    shooter::Shooter* ActiveShooter() const;
    void SetActiveShooter(shooter::Shooter* shooter);
    // The profile's level (0 is the first); setting it also stores "GameLevel".
    int CurrentLevel() const { return m_player.Level(); }
    void SetCurrentLevel(int level);
    // The player's settings, read from the preference store at Init (on when never set).
    bool IsVibrationOn() const { return m_isVibrationOn; }
    bool IsAudioOn() const { return m_isAudioOn; }
    // The background controller in play, which registers itself; null before it does.
    scenery::BackgroundController* BackgroundController() const;
    void SetBackgroundController(scenery::BackgroundController* controller);
    // The profile, loaded at Init (a first start's default when none is stored or readable).
    // Its setters mirror into the world's preference store, and so does a profile set here.
    Player& PlayerProfile() { return m_player; }
    void SetPlayerProfile(Player player);
    // The background record the game shows.
    const scenery::Background& ActiveBackground() const { return m_activeBackground; }
    void SetActiveBackground(const scenery::Background& b) { m_activeBackground = b; }

    // Loads the profile and the settings from the preference store; a stored value that cannot
    // be read is logged and its default used.
    void Init() override;
    // Switches vibration, or sound (the listener volume with it), and stores the choice under
    // "Vibration" / "Audio" (1 on, 0 off).
    void SetVibration(bool isOn);
    void SetAudio(bool isOn);
    // A level's end (won, lost, continued, or its panel dismissed) saves as pause and quit do, so
    // a kill, a crash or a power cut loses at most the level in play. The file is written off
    // the frame; the line logged names the moment and the save's number, which the writer logs
    // when the file is in place.
    void SaveAtLevelEnd(std::string_view moment);
    // Makes the entries of the preference mirrors that play writes first (the highest score at
    // the first hit, the gold at the first coin) where a fresh profile has none yet, so that
    // writing them in play allocates nothing. For a level's start.
    void PrepareMirrorsForPlay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Scene-configured: kept across scene loads.
    bool m_dontDestroyOnLoad = true;

  private:
    void SaveProfile();

    bool m_isVibrationOn = true;
    bool m_isAudioOn = true;
    engine::Ref<shooter::Shooter> m_activeShooter;
    engine::Ref<scenery::BackgroundController> m_backgroundController;
    Player m_player;
    scenery::Background m_activeBackground;
};

}  // namespace core
