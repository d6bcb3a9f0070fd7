/*
 * Plays one main clip and a ring of overlapping one-shots through the world's mixer, and passes
 * volume, pitch and pause changes on to those still running. Settings are stored here first, so
 * they hold without a mixer and shape the next sound started. Running sounds are known only by
 * their handles, and the mixer says whether each is over.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

#include <utility>

namespace engine {

// The voice, one-shots and pause state are not copied, so a copy starts silent and cannot stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_loop(other.m_loop),
      m_playOnAwake(other.m_playOnAwake) {}

AudioSource::~AudioSource() {
    // The world tears down without callbacks at the end of the app; its sounds end with it.
    Stop();
}

template <class F>
void AudioSource::ForEachVoice(AudioMixer& mixer, F&& f) {
    f(m_voice, 1.0f);
    for (OneShot& shot : m_oneShots)
        if (mixer.IsActive(shot.voice)) f(shot.voice, shot.scale);
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == m_clip) return;
    // Stopped before the handle is cleared, since nothing could reach the sound afterwards.
    // One-shots play on.
    if (AudioMixer* mixer = GetWorld().Mixer()) mixer->Stop(m_voice);
    m_voice = {};
    m_paused = false;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = AudioMixer::ClampVolume(volume);
    if (AudioMixer* mixer = GetWorld().Mixer())
        ForEachVoice(*mixer, [&](AudioMixer::Voice v, float scale) {
            // The mixer clamps the product: volume 0.8 with scale 2 plays at 1, and lowering the
            // volume to 0.25 then gives 0.5.
            mixer->SetVolume(v, m_volume * scale);
        });
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = AudioMixer::ClampPitch(pitch);
    if (AudioMixer* mixer = GetWorld().Mixer())
        ForEachVoice(*mixer, [&](AudioMixer::Voice v, float) { mixer->SetPitch(v, m_pitch); });
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (AudioMixer* mixer = GetWorld().Mixer()) mixer->SetLoop(m_voice, loop);
}

void AudioSource::Play() {
    AudioMixer* mixer = GetWorld().Mixer();
    if (!mixer || !IsActiveAndEnabled()) return;
    // The old sound fades out on its own voice while the new one starts on another, so a restart
    // can briefly hold two.
    mixer->Stop(m_voice);
    m_paused = false;
    m_voice = mixer->Play(m_clip, m_volume, m_pitch, m_loop);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    AudioMixer* mixer = GetWorld().Mixer();
    if (!mixer || !IsActiveAndEnabled()) return;
    const float scale = volumeScale > 0.0f ? volumeScale : 0.0f;
    const AudioMixer::Voice voice = mixer->Play(clip, m_volume * scale, m_pitch, false);
    // An empty clip or a full mixer gives no voice; the ring then keeps its entry.
    if (voice.index < 0) return;
    // The oldest followed one-shot makes room; it still plays out.
    m_oneShots[static_cast<size_t>(m_nextOneShot)] = {voice, scale};
    m_nextOneShot = (m_nextOneShot + 1) % kOneShots;
}

void AudioSource::Stop() {
    m_paused = false;
    AudioMixer* mixer = GetWorld().Mixer();
    if (!mixer) return;
    ForEachVoice(*mixer, [&](AudioMixer::Voice v, float) { mixer->Stop(v); });
}

void AudioSource::Pause() {
    AudioMixer* mixer = GetWorld().Mixer();
    if (!mixer) return;
    // Set only for a running main sound; one-shots pause without it.
    if (mixer->IsActive(m_voice)) m_paused = true;
    ForEachVoice(*mixer, [&](AudioMixer::Voice v, float) { mixer->SetPaused(v, true); });
}

void AudioSource::UnPause() {
    m_paused = false;
    AudioMixer* mixer = GetWorld().Mixer();
    if (!mixer) return;
    ForEachVoice(*mixer, [&](AudioMixer::Voice v, float) { mixer->SetPaused(v, false); });
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = GetWorld().Mixer();
    return mixer && mixer->IsPlaying(m_voice);
}

bool AudioSource::IsPaused() const {
    const AudioMixer* mixer = GetWorld().Mixer();
    // The flag can outlast the sound, which may end during the pause fade, so the mixer is asked
    // too.
    return m_paused && mixer && mixer->IsActive(m_voice);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
