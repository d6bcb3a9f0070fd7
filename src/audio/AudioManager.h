#pragma once

#include <vector>

#include "core/MonoManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"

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

    void PlaySound(const engine::AudioClipRef& clip);
    void PlaySound(const engine::AudioClipRef& clip, float volume);
    void PlayFireSound();
    void PlayHitSound();
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    void SetGameMusic();
    void PlayGameMusic();
    void SetGameMusicPitch(float pitch);
    void CrossFadeGameMusicToMenuMusic();
    void CrossFadeMenuMusicToGameMusic();

    // Scene-configured.
    bool m_dontDestroyOnLoad = true;
    std::vector<engine::Ref<engine::AudioSource>> m_sources;
    engine::Ref<engine::AudioSource> m_gameMusic;
    engine::Ref<engine::AudioSource> m_menuMusic;
    engine::Ref<engine::AudioSource> m_fireSound;
    engine::Ref<engine::AudioSource> m_hitSound;
    float m_crossfadeSpeed = 0.02f;

  private:
    engine::AudioSource* GetNonPlayingSource();
    engine::Routine CCrossFadeGameMusicToMenuMusic();
    engine::Routine CCrossFadeMenuMusicToGameMusic();

    engine::RoutineHandle c_musicCrossFade;
    engine::RoutineHandle c_musicCrossFade2;
};

}  // namespace audio
