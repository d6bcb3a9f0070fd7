#pragma once

#include <atomic>

namespace engine {

// The global listener volume: every sound the mixer plays is scaled by it. The game sets it on the
// main thread while the audio device's thread reads it, hence the atomic.
class AudioListener {
  public:
    static float Volume() { return s_volume.load(std::memory_order_relaxed); }
    static void SetVolume(float volume) {
        s_volume.store(volume > 0.0f ? volume : 0.0f, std::memory_order_relaxed);
    }

  private:
    static inline std::atomic<float> s_volume{1.0f};
};

}  // namespace engine
