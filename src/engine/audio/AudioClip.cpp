#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
