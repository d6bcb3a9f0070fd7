#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound samples, mono PCM at the mixer's rate, in one of two forms: float samples as a
// generator makes them, or 16-bit samples once packed, which take half the memory and are what
// the game keeps (the music alone is over a minute of sound). The mixer plays either. Shared by
// pointer between the sources that play it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // as made; empty once packed
    std::vector<int16_t> pcm;    // packed

    size_t FrameCount() const { return samples.empty() ? pcm.size() : samples.size(); }
    // Sample i in -1..1, whichever the form.
    float At(size_t i) const {
        return samples.empty() ? static_cast<float>(pcm[i]) * kFromPcm : samples[i];
    }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    // Turns the float samples into 16-bit ones (clamped to -1..1) and frees the floats. A clip
    // packed already is left as it is.
    void Pack();

    static constexpr float kFromPcm = 1.0f / 32767.0f;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
