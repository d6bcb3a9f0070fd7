#include "engine/runtime/Engine.h"

#include <cassert>
#include <exception>

#include "engine/time/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() {
    assert(!g_engine && "one engine at a time");
    g_engine = this;
    Time::Reset();
    m_world = std::make_unique<World>();
}

Engine::~Engine() {
    // The world ends its routines first (their frames may hold references), then its objects,
    // then its physics.
    m_world.reset();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine running");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

void Engine::SyncClock() {
    m_world->Routines().SetClock(Time::s_frameCount, m_fixedSteps, Time::s_gameTime,
                                 Time::s_realTime);
}

void Engine::Boot(int buildIndex) {
    SyncClock();
    m_world->LoadSceneNow(buildIndex);
    m_world->RunStarts();
    if (m_world->HasPendingSceneLoad()) m_world->EndOfFrame();
}

void Engine::RunFrame(double realDeltaSeconds) {
    // 1. The caller has installed this frame's input and app events.
    ++Time::s_frameCount;
    float unscaled = static_cast<float>(realDeltaSeconds);
    Time::s_unscaledDeltaTime = unscaled;
    Time::s_realTime += realDeltaSeconds;
    float capped = unscaled < Time::kMaximumDeltaTime ? unscaled : Time::kMaximumDeltaTime;
    Time::s_deltaTime = capped * Time::s_timeScale;
    Time::s_gameTime += Time::s_deltaTime;
    SyncClock();

    // 2. Fixed steps of game time.
    m_fixedAccumulator += Time::s_deltaTime;
    const double fixed = Time::s_fixedDeltaTime;
    while (m_fixedAccumulator + 1e-9 >= fixed) {
        m_fixedAccumulator -= fixed;
        Time::s_inFixedStep = true;
        m_world->Routines().SetPhase(RoutineScheduler::Phase::Fixed);
        m_world->RunFixedUpdate();
        if (PhysicsSystem* physics = m_world->Physics()) {
            physics->Step(Time::s_fixedDeltaTime);
            physics->DispatchContacts();
        }
        ++m_fixedSteps;
        SyncClock();
        m_world->Routines().RunFixed();
        Time::s_inFixedStep = false;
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
    m_world->BroadcastPause(paused);
    if (paused)
        for (auto& hook : m_persistence)
            hook();
}

}  // namespace engine
