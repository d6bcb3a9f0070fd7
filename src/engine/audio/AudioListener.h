#pragma once

namespace engine {

// The global listener volume: every sound the mixer plays is scaled by it.
class AudioListener {
  public:
    static float Volume() { return s_volume; }
    static void SetVolume(float volume) { s_volume = volume < 0.0f ? 0.0f : volume; }

  private:
    static inline float s_volume = 1.0f;
};

}  // namespace engine
