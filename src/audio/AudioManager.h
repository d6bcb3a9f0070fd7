#pragma once

#include <vector>

#include "core/MonoManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/scene/ObjectPool.h"

namespace engine {
class AudioSource;
}

namespace audio {

// Plays every sound of the game: one-shot effects from a small pool of sources, the shot and hit
// sounds from their own sources, and two music tracks that cross-fade.
class AudioManager : public core::MonoManager<AudioManager> {
    ENGINE_COMPONENT(AudioManager)
  public:
    void Awake() override;

    // Plays `clip` once on a free effect source (at `volume`, 0 to 1; the source keeps it);
    // with every source busy the effect is dropped.
    void PlaySound(const engine::AudioClipRef& clip);
    void PlaySound(const engine::AudioClipRef& clip, float volume);
    // The shot and the hit, each from its own source: a new one restarts it.
    void PlayFireSound();
    void PlayHitSound();
    // Stop, pause or resume the effect sources (the music and the shot and hit sources are
    // left alone).
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    // Picks the game music's track from the library's tracks with the world's generator.
    void SetGameMusic();
    // Plays the game music at full volume and normal pitch.
    void PlayGameMusic();
    // The game music's pitch (1 is normal), which follows the time scale as it recovers.
    void SetGameMusicPitch(float pitch);
    // Fades one music out and the other in by m_crossfadeSpeed of volume a frame; a second call
    // while that fade runs does nothing.
    void CrossFadeGameMusicToMenuMusic();
    void CrossFadeMenuMusicToGameMusic();

    // Scene-configured.
    bool m_dontDestroyOnLoad = true;
    engine::ObjectPool<engine::AudioSource> m_sources{&AudioManager::SourceIsFree};
    engine::Ref<engine::AudioSource> m_gameMusic;
    engine::Ref<engine::AudioSource> m_menuMusic;
    engine::Ref<engine::AudioSource> m_fireSound;
    engine::Ref<engine::AudioSource> m_hitSound;
    float m_crossfadeSpeed = 0.02f;

  private:
    // The first effect source not playing, or null when every one is.
    engine::AudioSource* GetNonPlayingSource();
    static bool SourceIsFree(const engine::AudioSource& source);
    engine::Routine CCrossFadeGameMusicToMenuMusic();
    engine::Routine CCrossFadeMenuMusicToGameMusic();

    engine::RoutineHandle c_musicCrossFade;
    engine::RoutineHandle c_musicCrossFade2;
};

}  // namespace audio
