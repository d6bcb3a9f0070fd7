#pragma once

#include <cstdint>

namespace engine {

// The frame clock of one world: its game time, its time scale and its frame count. The engine
// that runs the world advances it; game code reads it through its world
// (`GetWorld().GetTime()`). Inside the fixed steps DeltaTime reads the fixed step.
class Time {
  public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    // The physics step: 50 a second of game time, whatever the frame rate.
    static constexpr float kFixedDeltaTime = 0.02f;

    // Seconds of game time since the last frame (the fixed step inside the fixed steps).
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    // Real seconds since the last frame, capped at nothing and scaled by nothing.
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    // The game's time scale: 1 plays at real speed, 0 stands game time still. One value per
    // running game; a negative scale is taken as 0.
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Seconds of game time since the world began.
    double GameTime() const { return m_gameTime; }
    // Real seconds since the world began.
    double RealtimeSinceStartup() const { return m_realTime; }
    // Frames run so far (0 before the first).
    uint64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

  private:
    friend class Engine;

    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = kFixedDeltaTime;
    float m_timeScale = 1.0f;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

}  // namespace engine
