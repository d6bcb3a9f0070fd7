#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's mixer: a fixed set of voices, each playing one clip with its own volume, pitch and
// loop, summed to stereo at 44100 Hz, scaled by the listener volume and soft-clipped.
//
// Two threads meet here. The main thread starts, stops and adjusts voices; the mixing thread (the
// audio device's callback, or the main thread itself when the frame clock drives the mixer) turns
// them into samples. They share no lock. Each voice has a small control record of atomics that
// the main thread writes and the mixing thread reads at the start of every block, so the latest
// setting always wins and nothing can back up while the device is paused; the mixing thread
// answers through one atomic per voice, the generation of the sound it has let go of (ended, or
// faded out after a stop). A voice is handed to a new sound only once its previous sound has been
// let go of, which is also when the main thread drops its hold on the clip: the mixing thread
// reads a clip's samples through a plain pointer, and the main thread keeps the clip alive until
// then.
//
// The mixer is advanced in one of two ways. With the frame clock (headless runs, tests, a window
// whose audio device would not open) Advance mixes each frame's real time into a scratch buffer,
// so a clip ends after exactly its length of frame time. With the device clock the audio device's
// callback calls Mix and Advance does nothing. Either way a sound is over when its last sample has
// been mixed, so game code that waits for a sound sees the same thing in both.
class AudioMixer {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kVoiceCount = 48;
    static constexpr float kMaxPitch = 3.0f;
    // Stops, pauses and volume changes ramp over this many frames (about 3 ms) instead of
    // jumping, which would click.
    static constexpr int kDeclickFrames = 128;
    // Mix works in blocks of at most this many frames; settings are read at the start of each.
    static constexpr int kBlockFrames = 512;

    enum class Clock { Frame, Device };

    // One sound started by Play. An empty handle, or the handle of a sound that is over, is
    // accepted everywhere and does nothing. A mixer never gives a generation twice, so a handle
    // never matches a later sound; and a handle names its mixer, so it never matches a sound of
    // another one.
    struct Voice {
        int index = -1;
        uint32_t generation = 0;
        const AudioMixer* mixer = nullptr;
    };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // ---- Main thread ----------------------------------------------------------------------------
    // Starts `clip` from its first sample. Volume is clamped to 0..1 and pitch (the playback rate)
    // to 0..kMaxPitch; pitch 0 holds the sound where it is, silent, until the pitch rises again.
    // Returns an empty handle when the clip is empty or every voice is busy (the sound is dropped).
    Voice Play(const AudioClipRef& clip, float volume, float pitch, bool loop);
    void Stop(Voice voice);
    void StopAll();
    void SetPaused(Voice voice, bool paused);
    void SetVolume(Voice voice, float volume);
    void SetPitch(Voice voice, float pitch);
    void SetLoop(Voice voice, bool loop);
    // Started, not stopped, and not yet ended; a paused sound is active.
    bool IsActive(Voice voice) const;
    // Active and not paused.
    bool IsPlaying(Voice voice) const;
    int ActiveVoiceCount() const;
    // Voices not free for a new sound: active ones, and stopped ones the mixing thread is still
    // fading out.
    int BusyVoiceCount() const;
    // Sounds dropped because every voice was busy.
    uint64_t DroppedCount() const { return m_dropped; }

    // The listener volume every sound is scaled by (0 or more; the world that plays through the
    // mixer hands its AudioListener volume over). A change ramps as a voice's volume does.
    void SetListenerVolume(float volume) {
        m_listenerVolume.store(volume > 0.0f ? volume : 0.0f, std::memory_order_relaxed);
    }
    float ListenerVolume() const { return m_listenerVolume.load(std::memory_order_relaxed); }

    Clock GetClock() const { return m_clock; }
    // The audio device sets Device while it is open, and Frame again when it closes.
    void SetClock(Clock clock) { m_clock = clock; }
    // With the frame clock, mixes `seconds` more of real time (into a scratch buffer that nobody
    // hears); with the device clock, does nothing. Frame counts are kept exact across calls: 30
    // calls of 1/60 s mix exactly 22050 frames.
    void Advance(double seconds);

    // ---- Mixing thread --------------------------------------------------------------------------
    // Writes `frames` interleaved stereo frames to `out`. Allocates nothing and takes no lock.
    void Mix(float* out, int frames);
    // Frames mixed so far (readable from any thread).
    uint64_t MixedFrames() const { return m_mixedFrames.load(std::memory_order_relaxed); }

    static float ClampVolume(float volume);
    static float ClampPitch(float pitch);

  private:
    // Written by the main thread, read by the mixing thread.
    struct Control {
        std::atomic<const AudioClip*> clip{nullptr};
        std::atomic<uint32_t> generation{0};
        std::atomic<float> volume{1.0f};
        std::atomic<float> pitch{1.0f};
        std::atomic<uint8_t> flags{0};
        // Written by the mixing thread: the generation it has let go of.
        std::atomic<uint32_t> released{0};
    };
    // The main thread's own view of a voice.
    struct Slot {
        AudioClipRef clip;  // keeps the samples alive while the mixing thread may read them
        uint32_t generation = 0;
        uint8_t flags = 0;
    };
    // The mixing thread's playhead.
    struct Playhead {
        const float* samples = nullptr;      // a clip of float samples
        const int16_t* pcm = nullptr;        // or of packed ones
        const AudioClip* waiting = nullptr;  // a clip whose samples are still being made
        int64_t length = 0;
        double position = 0.0;
        double rate = 1.0;  // clip frames per output frame at pitch 1
        float gain = 0.0f;
        float gainStep = 0.0f;
        int rampLeft = 0;
        float target = 0.0f;
        float pitch = 1.0f;
        uint32_t generation = 0;
        uint8_t flags = 0;  // the main thread's flags as read at the start of the block
        bool live = false;
    };

    bool Owns(Voice voice) const;
    uint32_t NextGeneration();
    void Write(int index, uint8_t set, uint8_t clear);
    void MixBlock(float* out, int frames);
    void Refresh(int index);
    void MixVoice(Playhead& head, float* acc, int frames, bool loop, double step);
    template <class Read>
    static void MixSamples(Playhead& head, float* acc, int frames, bool loop, double step,
                           Read read);
    void Release(int index);

    std::array<Control, kVoiceCount> m_control;
    std::array<Slot, kVoiceCount> m_slots;
    int m_nextSlot = 0;
    uint64_t m_dropped = 0;
    Clock m_clock = Clock::Frame;
    double m_clockSeconds = 0.0;
    int64_t m_clockFrames = 0;

    // Mixing thread only.
    std::array<Playhead, kVoiceCount> m_heads;
    std::array<float, kBlockFrames> m_accumulator{};
    std::array<float, kBlockFrames * kChannels> m_scratch{};
    float m_masterGain = 0.0f;
    float m_masterStep = 0.0f;
    int m_masterRampLeft = 0;
    float m_masterTarget = 0.0f;
    bool m_masterPrimed = false;
    std::atomic<float> m_listenerVolume{1.0f};
    uint32_t m_nextGeneration = 1;  // the main thread's: Play hands them out
    std::atomic<uint64_t> m_mixedFrames{0};
};

}  // namespace engine
