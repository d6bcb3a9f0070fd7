#pragma once

#include "engine/scene/World.h"

namespace engine {

// A world's listener volume: every sound its audio sources play is scaled by it. It is kept on
// the world, and handed to the world's mixer, whose mixing thread reads it.
class AudioListener {
  public:
    static float Volume(const World& world) { return world.ListenerVolume(); }
    // Negative volumes count as 0.
    static void SetVolume(World& world, float volume) { world.SetListenerVolume(volume); }
};

}  // namespace engine
