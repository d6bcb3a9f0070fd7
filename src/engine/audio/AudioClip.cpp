#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip(const AudioClip& other) : name(other.name), sampleRate(other.sampleRate) {
    other.Finish();
    samples = other.samples;
    pcm = other.pcm;
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
    if (this == &other) return *this;
    other.Finish();
    Finish();
    name = other.name;
    sampleRate = other.sampleRate;
    samples = other.samples;
    pcm = other.pcm;
    m_later.reset();
    return *this;
}

// A move must not carry the work along: it writes into the clip it was made for.
AudioClip::AudioClip(AudioClip&& other) noexcept
    : name(std::move(other.name)), sampleRate(other.sampleRate) {
    other.Finish();
    samples = std::move(other.samples);
    pcm = std::move(other.pcm);
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    if (this == &other) return *this;
    other.Finish();
    Finish();
    name = std::move(other.name);
    sampleRate = other.sampleRate;
    samples = std::move(other.samples);
    pcm = std::move(other.pcm);
    m_later.reset();
    return *this;
}

std::shared_ptr<const AudioClip> AudioClip::Later(std::string name, int sampleRate,
                                                  std::function<AudioClip()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // The work holds the clip weakly: a clip dropped before its turn is not made.
    std::weak_ptr<AudioClip> target = clip;
    clip->m_later = std::make_shared<LaterWork>([target, make = std::move(make)] {
        const std::shared_ptr<AudioClip> into = target.lock();
        if (!into) return;
        AudioClip made = make();
        if (made.sampleRate != into->sampleRate) {
            Log::Warning("AudioClip: '" + into->name + "' was made at " +
                         std::to_string(made.sampleRate) + " Hz, not " +
                         std::to_string(into->sampleRate) + "; it stays silent");
            return;
        }
        // Packed here, so no more than one clip per worker is ever held as floats.
        made.Pack();
        into->pcm = std::move(made.pcm);
    });
    return clip;
}

void AudioClip::Pack() {
    if (samples.empty()) return;
    pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN reads as silence.
        const float s = samples[i] == samples[i] ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    std::vector<float>().swap(samples);
}

}  // namespace engine
