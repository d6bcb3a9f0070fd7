#pragma once

#include "engine/audio/AudioClip.h"
#include "sound/Song.h"

namespace sound {

// Arranges and renders a Song into a seamless loop: every note that rings past the loop's end is
// folded back onto its start, so the last sample runs on into the first as if the music had never
// stopped. Notes that recur (most of them, in a loop) are rendered once and copied, which keeps a
// song to a few tens of milliseconds. The same song always gives the same samples.
class MusicSynth {
  public:
    static engine::AudioClip Render(const Song& song);
    // The level of the loudest sample of every rendered song.
    static constexpr float kPeak = 0.5f;
};

}  // namespace sound
