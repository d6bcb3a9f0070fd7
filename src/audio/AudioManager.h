#pragma once

#include "core/MonoManager.h"
#include "engine/audio/AudioClip.h"

namespace audio {

// Plays every sound of the game: effects, the shot and hit sounds, and the two music tracks.
class AudioManager : public core::MonoManager<AudioManager> {
    ENGINE_COMPONENT(AudioManager)
  public:
    void Awake() override;

    void PlaySound(const engine::AudioClipRef& clip, float volume);
    void PlayFireSound();
    void PlayHitSound();
    void SetGameMusic();
    void CrossFadeMenuMusicToGameMusic();
    void CrossFadeGameMusicToMenuMusic();
    void StopAll();
    void PauseAll();
    void UnPauseAll();
    void SetGameMusicPitch(float pitch);

    bool m_dontDestroyOnLoad = true;
    float m_crossfadeSpeed = 0.02f;
};

}  // namespace audio
