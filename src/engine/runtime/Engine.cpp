#include "engine/runtime/Engine.h"

#include <exception>

#include "engine/time/Time.h"

namespace engine {

Engine::Engine() : m_world(std::make_unique<World>()) {}

Engine::~Engine() {
    // The world ends its routines first (their frames may hold references), then its objects,
    // then its physics.
    m_world.reset();
}

void Engine::SyncClock() {
    const Time& time = m_world->GetTime();
    m_world->Routines().SetClock(time.m_frameCount, m_fixedSteps, time.m_gameTime, time.m_realTime);
}

void Engine::Boot(int buildIndex) {
    World::CurrentScope current(*m_world);
    SyncClock();
    m_world->LoadSceneNow(buildIndex);
    m_world->RunStarts();
    if (m_world->HasPendingSceneLoad()) m_world->EndOfFrame();
}

void Engine::RunFrame(double realDeltaSeconds) {
    World::CurrentScope current(*m_world);
    Time& time = m_world->GetTime();
    // 1. The caller has installed this frame's input and app events.
    ++time.m_frameCount;
    float unscaled = static_cast<float>(realDeltaSeconds);
    time.m_unscaledDeltaTime = unscaled;
    time.m_realTime += realDeltaSeconds;
    float capped = unscaled < Time::kMaximumDeltaTime ? unscaled : Time::kMaximumDeltaTime;
    time.m_deltaTime = capped * time.m_timeScale;
    time.m_gameTime += time.m_deltaTime;
    SyncClock();

    // 2. Fixed steps of game time.
    m_fixedAccumulator += time.m_deltaTime;
    const double fixed = time.m_fixedDeltaTime;
    while (m_fixedAccumulator + 1e-9 >= fixed) {
        m_fixedAccumulator -= fixed;
        time.m_inFixedStep = true;
        m_world->Routines().SetPhase(RoutineScheduler::Phase::Fixed);
        m_world->RunFixedUpdate();
        if (PhysicsSystem* physics = m_world->Physics()) {
            physics->Step(time.m_fixedDeltaTime);
            physics->DispatchContacts();
        }
        ++m_fixedSteps;
        SyncClock();
        m_world->Routines().RunFixed();
        time.m_inFixedStep = false;
    }
    m_world->Routines().SetPhase(RoutineScheduler::Phase::Other);

    // 3. Start, then Update.
    m_world->RunStarts();
    m_world->RunUpdate();
    // 4. Routines waiting for the next frame, for seconds, or until a condition.
    m_world->Routines().RunFrame();
    // 5.
    m_world->RunLateUpdate();
    // 6.
    if (m_render) m_render();
    // 7.
    m_world->Routines().RunEndOfFrame();
    // 8.
    m_world->EndOfFrame();
}

void Engine::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    World::CurrentScope current(*m_world);
    // A quit callback that throws must not keep the save hooks from running.
    std::exception_ptr failure;
    try {
        m_world->BroadcastQuit();
    } catch (...) {
        failure = std::current_exception();
    }
    for (auto& hook : m_persistence)
        hook();
    if (failure) std::rethrow_exception(failure);
}

void Engine::SetAppPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    World::CurrentScope current(*m_world);
    m_world->BroadcastPause(paused);
    if (paused)
        for (auto& hook : m_persistence)
            hook();
}

}  // namespace engine
