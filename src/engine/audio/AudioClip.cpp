#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Later(std::string name, int sampleRate,
                                                  std::function<AudioClip()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // The work holds the clip weakly: a clip dropped before its turn is not made.
    std::weak_ptr<AudioClip> target = clip;
    clip->m_later.Set(std::make_shared<LaterWork>([target, make = std::move(make)] {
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
    }));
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
