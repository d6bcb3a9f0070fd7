#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

// The running app: the world (its scene objects, their routines and physics, its clock) and the
// frame loop that advances it. Nothing finds an engine from nowhere: whoever made one holds it
// (the app's main, a test), everything inside the world reaches the world through its objects
// (GameObject::GetWorld, Component::GetWorld), and code outside it is handed the world. Several
// may live side by side; each runs its own world.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& GetWorld() { return *m_world; }
    RoutineScheduler& Routines() { return m_world->Routines(); }

    // Hands the physics over to the world, which owns it from then on.
    void SetPhysics(std::unique_ptr<PhysicsSystem> physics) {
        m_world->SetPhysics(std::move(physics));
    }
    PhysicsSystem* Physics() { return m_world->Physics(); }
    void SetRenderCallback(std::function<void()> render) { m_render = std::move(render); }
    // Runs after the pause and quit callbacks (the preference store saves here).
    void AddPersistenceHook(std::function<void()> hook) {
        m_persistence.push_back(std::move(hook));
    }

    // Loads the first scene, gives its components their Start, and performs a scene load that
    // they asked for, all before the first frame.
    void Boot(int buildIndex);

    // One frame of `realDeltaSeconds`: the input must already be installed
    // (GetWorld().GetInput().SetFrame).
    void RunFrame(double realDeltaSeconds);

    // The world's quit request: the game asks its world, the frame driver asks here.
    void RequestQuit() { m_world->RequestQuit(); }
    bool QuitRequested() const { return m_world->QuitRequested(); }
    // The quit path: quit callbacks once, then the persistence hooks.
    void Shutdown();
    void SetAppPaused(bool paused);
    bool AppPaused() const { return m_paused; }

    uint64_t FixedStepCount() const { return m_fixedSteps; }

  private:
    void SyncClock();

    std::unique_ptr<World> m_world;
    std::function<void()> m_render;
    std::vector<std::function<void()>> m_persistence;
    double m_fixedAccumulator = 0.0;
    uint64_t m_fixedSteps = 0;
    bool m_shutDown = false;
    bool m_paused = false;
};

}  // namespace engine
