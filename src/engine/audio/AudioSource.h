#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays a clip through the installed mixer (silent when none is). Volume is clamped to 0..1 and
// pitch (the playback rate) to 0..AudioMixer::kMaxPitch; changes reach a sound that is playing.
// Play always starts from the clip's first sample; PlayOneShot layers extra sounds over it that
// Stop, Pause and disabling reach as well. A source plays only while its object is active and it
// is enabled: disabling or deactivating it stops it, and with playOnAwake it starts each time it
// is enabled. A copy (Instantiate) takes the settings, never the sound.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    static constexpr int kOneShots = 8;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipRef& Clip() const { return m_clip; }
    // A new clip stops the sound of the old one.
    void SetClip(AudioClipRef clip);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    void Play();
    // Plays `clip` once at this source's volume times `volumeScale`, alongside whatever plays;
    // up to kOneShots at a time are followed, older ones play out on their own.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The clip is sounding: started, not stopped, not paused, and not yet at its end (a looping
    // clip never gets there). One-shots do not count.
    bool IsPlaying() const;
    // Paused by Pause and still waiting for UnPause.
    bool IsPaused() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot {
        AudioMixer::Voice voice;
        float scale = 1.0f;
    };
    template <class F>
    void ForEachVoice(AudioMixer& mixer, F&& f);

    AudioClipRef m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;

    AudioMixer::Voice m_voice;
    std::array<OneShot, kOneShots> m_oneShots{};
    int m_nextOneShot = 0;
    bool m_paused = false;
};

}  // namespace engine
