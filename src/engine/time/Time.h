#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Inside the fixed steps DeltaTime reads the fixed step.
class Time {
  public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // The physics step: 50 a second of game time, whatever the frame rate.
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float FixedDeltaTime() { return s_fixedDeltaTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    static double GameTime() { return s_gameTime; }
    static double RealtimeSinceStartup() { return s_realTime; }
    static uint64_t FrameCount() { return s_frameCount; }
    static bool InFixedStep() { return s_inFixedStep; }

  private:
    friend class Engine;
    static void Reset();

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_fixedDeltaTime = kFixedDeltaTime;
    static inline float s_timeScale = 1.0f;
    static inline double s_gameTime = 0.0;
    static inline double s_realTime = 0.0;
    static inline uint64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

}  // namespace engine
