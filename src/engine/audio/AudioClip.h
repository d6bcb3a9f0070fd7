#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/threads/LaterWork.h"

namespace engine {

// Sound samples, mono PCM at the mixer's rate, in one of two forms: float samples as a
// generator makes them, or 16-bit samples once packed, which take half the memory and are what
// the game keeps (the music alone is over a minute of sound). The mixer plays either. Shared by
// pointer between the sources that play it.
//
// A clip made by Later is handed out before its samples exist (music made in the background
// while the game starts): until Ready() it has no frames, and the mixer holds a sound of it,
// silent, until they are there. A copy or a move makes the samples first and is whole.
struct AudioClip {
  private:
    // First, so that a copy or a move finishes the work before it copies the data.
    PendingWork m_later;

  public:
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // as made; empty once packed
    std::vector<int16_t> pcm;    // packed

    // A clip named `name` at `sampleRate` whose samples `make` makes later (see LaterWork),
    // packed. Samples made at another rate are not taken: the clip is then silent, and the log
    // says so.
    static std::shared_ptr<const AudioClip> Later(std::string name, int sampleRate,
                                                  std::function<AudioClip()> make);
    // The work that makes a clip made by Later; null for any other.
    const std::shared_ptr<LaterWork>& Work() const { return m_later.Work(); }
    // The samples are there (never waits; any thread).
    bool Ready() const { return m_later.Ready(); }
    // Makes them here if nobody has begun, or waits for the thread making them.
    void Finish() const { m_later.Finish(); }

    // 0 until the samples are there.
    size_t FrameCount() const {
        if (!Ready()) return 0;
        return samples.empty() ? pcm.size() : samples.size();
    }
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
