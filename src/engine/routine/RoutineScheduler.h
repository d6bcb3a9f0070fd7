#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Routine frames come from one recycling pool for the whole process, which grows a block at a
// time and never gives memory back. This makes room for `frames` frames of every size up to
// `bytes` to be in use at once, so that up to that many routines running together allocate
// nothing.
void ReserveRoutineFrames(std::size_t frames, std::size_t bytes);

// Runs the timed routines of all behaviours. Routines live in slots; a slot's generation
// changes when its routine ends, which empties every handle to it.
class RoutineScheduler {
  public:
    enum class Phase { Other, Fixed, Frame, EndOfFrame };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step at once; returns an empty handle if it ended in it.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;

    // Frame-loop entry points.
    void SetClock(uint64_t frame, uint64_t fixedStep, double gameTime, double realTime);
    void RunFixed();       // after each physics step
    void RunFrame();       // next frame, seconds, until
    void RunEndOfFrame();  // after rendering
    void SetPhase(Phase phase) { m_phase = phase; }

    int RunningCount() const { return m_running; }

  private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        bool active = false;
        bool resuming = false;
        bool stopRequested = false;
    };

    void Resume(uint32_t index);
    void Release(uint32_t index);
    // Turns the wait a routine recorded as it suspended (relative to now) into its absolute form.
    void BeginWait(WaitState& wait) const;
    bool Ready(const WaitState& w, WaitKind phaseKind) const;

    std::vector<Slot> m_slots{Slot{}};  // slot 0 unused: handle (0, 0) is empty
    std::vector<uint32_t> m_free;
    int m_running = 0;
    Phase m_phase = Phase::Other;
    uint64_t m_frame = 0;
    uint64_t m_fixedStep = 0;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
};

}  // namespace engine
