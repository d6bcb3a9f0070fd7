#include "audio/AudioManager.h"

namespace audio {

void AudioManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
}

// The sources and the mixer arrive with the sound layer; until then the calls are accepted and
// nothing is heard.
void AudioManager::PlaySound(const engine::AudioClipRef&, float) {}
void AudioManager::PlayFireSound() {}
void AudioManager::PlayHitSound() {}
void AudioManager::SetGameMusic() {}
void AudioManager::CrossFadeMenuMusicToGameMusic() {}
void AudioManager::CrossFadeGameMusicToMenuMusic() {}
void AudioManager::StopAll() {}
void AudioManager::PauseAll() {}
void AudioManager::UnPauseAll() {}
void AudioManager::SetGameMusicPitch(float) {}

}  // namespace audio
