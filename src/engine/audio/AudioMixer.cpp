#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr uint8_t kLoop = 1;
constexpr uint8_t kPaused = 2;
constexpr uint8_t kStopped = 4;

// Below the knee a sample passes unchanged, so quiet mixes come out exactly as summed; above it
// the curve bends smoothly (matching slope at the knee) towards 1, which it never reaches.
constexpr float kKnee = 0.7f;

float SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float u = (a - kKnee) / (1.0f - kKnee);
    const float y = kKnee + (1.0f - kKnee) * u / (1.0f + u);
    return x < 0.0f ? -y : y;
}

}  // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() = default;

float AudioMixer::ClampVolume(float volume) {
    return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;  // NaN reads as 0
}

float AudioMixer::ClampPitch(float pitch) {
    return pitch > 0.0f ? (pitch < kMaxPitch ? pitch : kMaxPitch) : 0.0f;
}

// ---- Main thread --------------------------------------------------------------------------------

AudioMixer::Voice AudioMixer::Play(const AudioClipRef& clip, float volume, float pitch, bool loop) {
    // A clip still being made is played: its voice waits, silent, for the samples.
    if (!clip || clip->sampleRate <= 0 || (clip->Ready() && clip->FrameCount() == 0)) return {};
    for (int tried = 0; tried < kVoiceCount; ++tried) {
        const int index = (m_nextSlot + tried) % kVoiceCount;
        Slot& slot = m_slots[static_cast<size_t>(index)];
        Control& control = m_control[static_cast<size_t>(index)];
        // Free once the mixing thread has let go of the voice's last sound; the acquire makes its
        // last read of that clip happen before the clip may be released here.
        if (control.released.load(std::memory_order_acquire) != slot.generation) continue;
        m_nextSlot = (index + 1) % kVoiceCount;
        slot.clip = clip;
        slot.generation = NextGeneration();
        slot.flags = loop ? kLoop : 0;
        control.clip.store(clip.get(), std::memory_order_relaxed);
        control.volume.store(ClampVolume(volume), std::memory_order_relaxed);
        control.pitch.store(ClampPitch(pitch), std::memory_order_relaxed);
        control.flags.store(slot.flags, std::memory_order_relaxed);
        // Published last: a mixing thread that sees the new generation sees everything above.
        control.generation.store(slot.generation, std::memory_order_release);
        return {index, slot.generation, this};
    }
    ++m_dropped;
    return {};
}

uint32_t AudioMixer::NextGeneration() {
    // 0 marks a voice that never played; skip it when the counter wraps.
    if (m_nextGeneration == 0) ++m_nextGeneration;
    return m_nextGeneration++;
}

bool AudioMixer::Owns(Voice voice) const {
    return voice.mixer == this && voice.index >= 0 && voice.index < kVoiceCount &&
           voice.generation != 0 &&
           m_slots[static_cast<size_t>(voice.index)].generation == voice.generation;
}

void AudioMixer::Write(int index, uint8_t set, uint8_t clear) {
    Slot& slot = m_slots[static_cast<size_t>(index)];
    slot.flags = static_cast<uint8_t>((slot.flags | set) & ~clear);
    m_control[static_cast<size_t>(index)].flags.store(slot.flags, std::memory_order_relaxed);
}

void AudioMixer::Stop(Voice voice) {
    if (IsActive(voice)) Write(voice.index, kStopped, 0);
}

void AudioMixer::StopAll() {
    for (int i = 0; i < kVoiceCount; ++i)
        Stop({i, m_slots[static_cast<size_t>(i)].generation, this});
}

void AudioMixer::SetPaused(Voice voice, bool paused) {
    if (!IsActive(voice)) return;
    if (paused)
        Write(voice.index, kPaused, 0);
    else
        Write(voice.index, 0, kPaused);
}

void AudioMixer::SetVolume(Voice voice, float volume) {
    if (IsActive(voice))
        m_control[static_cast<size_t>(voice.index)].volume.store(ClampVolume(volume),
                                                                 std::memory_order_relaxed);
}

void AudioMixer::SetPitch(Voice voice, float pitch) {
    if (IsActive(voice))
        m_control[static_cast<size_t>(voice.index)].pitch.store(ClampPitch(pitch),
                                                                std::memory_order_relaxed);
}

void AudioMixer::SetLoop(Voice voice, bool loop) {
    if (!IsActive(voice)) return;
    if (loop)
        Write(voice.index, kLoop, 0);
    else
        Write(voice.index, 0, kLoop);
}

bool AudioMixer::IsActive(Voice voice) const {
    if (!Owns(voice)) return false;
    const size_t i = static_cast<size_t>(voice.index);
    return (m_slots[i].flags & kStopped) == 0 &&
           m_control[i].released.load(std::memory_order_acquire) != voice.generation;
}

bool AudioMixer::IsPlaying(Voice voice) const {
    return IsActive(voice) && (m_slots[static_cast<size_t>(voice.index)].flags & kPaused) == 0;
}

int AudioMixer::ActiveVoiceCount() const {
    int count = 0;
    for (int i = 0; i < kVoiceCount; ++i)
        if (IsActive({i, m_slots[static_cast<size_t>(i)].generation, this})) ++count;
    return count;
}

int AudioMixer::BusyVoiceCount() const {
    int count = 0;
    for (size_t i = 0; i < kVoiceCount; ++i)
        if (m_control[i].released.load(std::memory_order_acquire) != m_slots[i].generation) ++count;
    return count;
}

void AudioMixer::Advance(double seconds) {
    if (m_clock != Clock::Frame || !(seconds > 0.0)) return;
    m_clockSeconds += seconds;
    // The small allowance keeps 30 steps of 1/60 s at 22050 frames, not one short of it.
    const auto target = static_cast<int64_t>(std::floor(m_clockSeconds * kSampleRate + 1e-6));
    while (m_clockFrames < target) {
        const int frames =
            static_cast<int>(std::min<int64_t>(kBlockFrames, target - m_clockFrames));
        MixBlock(m_scratch.data(), frames);
        m_clockFrames += frames;
    }
}

// ---- Mixing thread ------------------------------------------------------------------------------

void AudioMixer::Mix(float* out, int frames) {
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        MixBlock(out, block);
        out += static_cast<ptrdiff_t>(block) * kChannels;
        frames -= block;
    }
}

void AudioMixer::Release(int index) {
    Playhead& head = m_heads[static_cast<size_t>(index)];
    head.live = false;
    head.samples = nullptr;
    head.pcm = nullptr;
    // The release orders every read of the clip before the main thread's reuse of the voice.
    m_control[static_cast<size_t>(index)].released.store(head.generation,
                                                         std::memory_order_release);
}

// Takes in the main thread's latest settings for one voice.
void AudioMixer::Refresh(int index) {
    Control& control = m_control[static_cast<size_t>(index)];
    Playhead& head = m_heads[static_cast<size_t>(index)];
    const uint32_t generation = control.generation.load(std::memory_order_acquire);
    const uint8_t flags = control.flags.load(std::memory_order_relaxed);
    const float volume = control.volume.load(std::memory_order_relaxed);
    if (generation != head.generation) {
        // A new sound. The voice's previous one was let go of before the main thread reused it.
        head = Playhead{};
        head.generation = generation;
        const AudioClip* clip = control.clip.load(std::memory_order_relaxed);
        if (!clip || (flags & kStopped)) {
            Release(index);
            return;
        }
        head.live = true;
        head.waiting = clip;
    }
    if (!head.live) return;
    head.flags = flags;
    head.pitch = control.pitch.load(std::memory_order_relaxed);
    const float target = (flags & (kPaused | kStopped)) ? 0.0f : volume;
    if (head.waiting) {
        // Ready() is the acquire that makes the samples a worker wrote visible here.
        if (!head.waiting->Ready()) return;
        const AudioClip& clip = *head.waiting;
        head.waiting = nullptr;
        if (clip.FrameCount() == 0) {
            Release(index);
            return;
        }
        if (clip.samples.empty())
            head.pcm = clip.pcm.data();
        else
            head.samples = clip.samples.data();
        head.length = static_cast<int64_t>(clip.FrameCount());
        head.rate = static_cast<double>(clip.sampleRate) / kSampleRate;
        // A sound starts at its volume at once: its clip begins as it was made to.
        head.target = target;
        head.gain = target;
        return;
    }
    if (target != head.target) {
        head.target = target;
        head.rampLeft = kDeclickFrames;
        head.gainStep = (target - head.gain) / static_cast<float>(kDeclickFrames);
    }
}

void AudioMixer::MixVoice(Playhead& head, float* acc, int frames, bool loop, double step) {
    if (head.pcm) {
        const int16_t* pcm = head.pcm;
        MixSamples(head, acc, frames, loop, step,
                   [pcm](int64_t i) { return static_cast<float>(pcm[i]) * AudioClip::kFromPcm; });
    } else {
        const float* samples = head.samples;
        MixSamples(head, acc, frames, loop, step, [samples](int64_t i) { return samples[i]; });
    }
}

template <class Read>
void AudioMixer::MixSamples(Playhead& head, float* acc, int frames, bool loop, double step,
                            Read read) {
    const int64_t length = head.length;
    double position = head.position;
    int f = 0;
    while (f < frames) {
        int n = frames - f;
        const bool ramping = head.rampLeft > 0;
        if (ramping) n = std::min(n, head.rampLeft);
        const float dg = ramping ? head.gainStep : 0.0f;
        float g = head.gain;
        for (int k = 0; k < n; ++k) {
            g += dg;
            const auto i0 = static_cast<int64_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(i0));
            const float s0 = read(i0);
            // Past the last sample a looping clip continues from its first, a one-shot into
            // silence.
            const float s1 = i0 + 1 < length ? read(i0 + 1) : (loop ? read(0) : 0.0f);
            acc[f + k] += (s0 + (s1 - s0) * frac) * g;
            position += step;
            if (position >= static_cast<double>(length)) {
                if (!loop) {
                    head.position = position;
                    head.live = false;  // ended; the caller releases the voice
                    return;
                }
                position = std::fmod(position, static_cast<double>(length));
            }
        }
        if (ramping) {
            head.rampLeft -= n;
            head.gain = head.rampLeft == 0 ? head.target : g;
        }
        f += n;
    }
    head.position = position;
}

void AudioMixer::MixBlock(float* out, int frames) {
    float* acc = m_accumulator.data();
    std::fill(acc, acc + frames, 0.0f);
    for (int i = 0; i < kVoiceCount; ++i) {
        Refresh(i);
        Playhead& head = m_heads[static_cast<size_t>(i)];
        if (!head.live) continue;
        const uint8_t flags = head.flags;
        // A clip still being made: the sound keeps its place, silent, until the samples come.
        if (head.waiting) {
            if (flags & kStopped) Release(i);
            continue;
        }
        const bool silent = head.gain == 0.0f && head.rampLeft == 0;
        if ((flags & kStopped) && silent) {
            Release(i);
            continue;
        }
        // Paused and faded out: held where it is. Pitch 0: held too.
        if ((flags & kPaused) && silent) continue;
        if (head.pitch <= 0.0f) {
            if (flags & kStopped) Release(i);
            continue;
        }
        MixVoice(head, acc, frames, (flags & kLoop) != 0,
                 head.rate * static_cast<double>(head.pitch));
        if (!head.live) Release(i);
    }

    const float listener = ListenerVolume();
    if (!m_masterPrimed) {
        m_masterPrimed = true;
        m_masterGain = m_masterTarget = listener;
    } else if (listener != m_masterTarget) {
        m_masterTarget = listener;
        m_masterRampLeft = kDeclickFrames;
        m_masterStep = (listener - m_masterGain) / static_cast<float>(kDeclickFrames);
    }
    for (int f = 0; f < frames; ++f) {
        if (m_masterRampLeft > 0) {
            m_masterGain = --m_masterRampLeft == 0 ? m_masterTarget : m_masterGain + m_masterStep;
        }
        const float v = SoftClip(acc[f] * m_masterGain);
        out[2 * f] = v;
        out[2 * f + 1] = v;
    }
    m_mixedFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace engine
