/*
 * Routes one-shot effects to the first idle source of a pool, gives shots and hits a source each,
 * and runs the music on two further sources. SetGameMusic chooses a clip without starting it, so
 * PlayGameMusic or a fade to the game music has to follow. The fades are coroutines that move both
 * volumes a step per frame, and a handle for each direction tells whether that fade is still
 * running.
 */
#include "audio/AudioManager.h"

#include "audio/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"

namespace audio {

void AudioManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
}

bool AudioManager::SourceIsFree(const engine::AudioSource& source) {
    return !source.IsPlaying();
}

engine::AudioSource* AudioManager::GetNonPlayingSource() {
    return m_sources.FirstFree();  // every source busy: null, and the effect is dropped
}

void AudioManager::PlaySound(const engine::AudioClipRef& clip) {
    if (engine::AudioSource* source = GetNonPlayingSource()) {
        source->SetClip(clip);
        source->Play();
    }
}

void AudioManager::PlaySound(const engine::AudioClipRef& clip, float volume) {
    if (engine::AudioSource* source = GetNonPlayingSource()) {
        source->SetClip(clip);
        source->SetVolume(volume);
        source->Play();
    }
}

void AudioManager::PlayFireSound() {
    if (m_fireSound) m_fireSound->Play();
}

void AudioManager::PlayHitSound() {
    if (m_hitSound) m_hitSound->Play();
}

void AudioManager::StopAll() {
    // Entries of the pool can be empty references, so each is tested before use.
    for (auto& source : m_sources)
        if (source) source->Stop();
}

void AudioManager::PauseAll() {
    for (auto& source : m_sources)
        if (source) source->Pause();
}

void AudioManager::UnPauseAll() {
    for (auto& source : m_sources)
        if (source) source->UnPause();
}

void AudioManager::SetGameMusic() {
    const auto& tracks = SoundLibrary::Of(GetWorld()).MUSICS;
    int pick = GetWorld().GetRandom().Range(0, static_cast<int>(tracks.size()));
    if (m_gameMusic) m_gameMusic->SetClip(tracks[static_cast<size_t>(pick)]);
}

void AudioManager::PlayGameMusic() {
    if (!m_gameMusic) return;
    m_gameMusic->SetVolume(1.0f);
    m_gameMusic->SetPitch(1.0f);
    m_gameMusic->Play();
}

void AudioManager::SetGameMusicPitch(float pitch) {
    if (m_gameMusic) m_gameMusic->SetPitch(pitch);
}

void AudioManager::CrossFadeGameMusicToMenuMusic() {
    // A set handle means this fade is under way; the coroutine clears it as its last step.
    if (!c_musicCrossFade) c_musicCrossFade = StartCoroutine(CCrossFadeGameMusicToMenuMusic());
}

void AudioManager::CrossFadeMenuMusicToGameMusic() {
    if (!c_musicCrossFade2) c_musicCrossFade2 = StartCoroutine(CCrossFadeMenuMusicToGameMusic());
}

engine::Routine AudioManager::CCrossFadeGameMusicToMenuMusic() {
    engine::AudioSource* game = m_gameMusic.Get();
    engine::AudioSource* menu = m_menuMusic.Get();
    if (game && menu) {
        menu->Play();
        // Both references are tested again on each pass because a source may be destroyed while
        // the coroutine waits for the next frame.
        while (m_gameMusic && m_menuMusic && m_gameMusic->Volume() > 0.0f) {
            // The step counts frames, not seconds: at 0.02, a fade from full volume takes about 50
            // frames.
            m_gameMusic->SetVolume(m_gameMusic->Volume() - m_crossfadeSpeed);
            m_menuMusic->SetVolume(m_menuMusic->Volume() + m_crossfadeSpeed);
            co_await engine::WaitForEndOfFrame{};
        }
        if (m_gameMusic && m_menuMusic) {
            // Repeated float steps need not land exactly on 0 and 1, so the end volumes are set
            // outright before the silent track stops.
            m_gameMusic->SetVolume(0.0f);
            m_menuMusic->SetVolume(1.0f);
            m_gameMusic->Stop();
        }
    }
    c_musicCrossFade.Reset();
}

engine::Routine AudioManager::CCrossFadeMenuMusicToGameMusic() {
    engine::AudioSource* game = m_gameMusic.Get();
    engine::AudioSource* menu = m_menuMusic.Get();
    if (game && menu) {
        // SetGameMusicPitch may have left another pitch on the source.
        game->SetPitch(1.0f);
        game->Play();
        // The menu music's volume alone decides when the fade ends; the game music rises from
        // whatever volume it had.
        while (m_gameMusic && m_menuMusic && m_menuMusic->Volume() > 0.0f) {
            m_gameMusic->SetVolume(m_gameMusic->Volume() + m_crossfadeSpeed);
            m_menuMusic->SetVolume(m_menuMusic->Volume() - m_crossfadeSpeed);
            co_await engine::WaitForEndOfFrame{};
        }
        if (m_gameMusic && m_menuMusic) {
            m_gameMusic->SetVolume(1.0f);
            m_menuMusic->SetVolume(0.0f);
            m_menuMusic->Stop();
        }
    }
    c_musicCrossFade2.Reset();
}

}  // namespace audio
