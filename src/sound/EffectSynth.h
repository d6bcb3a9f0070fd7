#pragma once

#include "engine/audio/AudioClip.h"

namespace sound {

// The game's sound effects, made from oscillators, noise and envelopes. Each starts and ends at
// silence, so none clicks however often it repeats.
class EffectSynth {
  public:
    // A bright two-note chime rising a fifth, for collected gold: about 0.25 s.
    static engine::AudioClip GemPickup();
    // The cannon's shot: a soft falling "pew" of 0.06 s, mellow enough for thirty a second.
    static engine::AudioClip Fire();
    // A bullet striking a block: a tiny tick on a low thud, 0.05 s.
    static engine::AudioClip Hit();
    // A block bursting: a deep punch under a noise burst that darkens as it dies, 0.4 s.
    static engine::AudioClip Explosion();
};

}  // namespace sound
