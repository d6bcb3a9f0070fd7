#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

// The running app: the world of scene objects, the routines, the clock and the frame loop. One
// exists at a time; tests make a fresh one per case.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    World& GetWorld() { return *m_world; }
    RoutineScheduler& Routines() { return *m_routines; }
    bool HasRoutines() const { return m_routines != nullptr; }

    void SetPhysics(std::unique_ptr<PhysicsSystem> physics) { m_physics = std::move(physics); }
    PhysicsSystem* Physics() { return m_physics.get(); }
    void SetRenderCallback(std::function<void()> render) { m_render = std::move(render); }
    // Runs after the pause and quit callbacks (the preference store saves here).
    void AddPersistenceHook(std::function<void()> hook) {
        m_persistence.push_back(std::move(hook));
    }

    // Loads the first scene, gives its components their Start, and performs a scene load that
    // they asked for, all before the first frame.
    void Boot(int buildIndex);

    // One frame: the input must already be installed (Input::SetFrame).
    void RunFrame(double realDeltaSeconds);

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // The quit path: quit callbacks once, then the persistence hooks.
    void Shutdown();
    void SetAppPaused(bool paused);
    bool AppPaused() const { return m_paused; }

    uint64_t FixedStepCount() const { return m_fixedSteps; }

  private:
    void SyncClock();

    std::unique_ptr<World> m_world;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<PhysicsSystem> m_physics;
    std::function<void()> m_render;
    std::vector<std::function<void()>> m_persistence;
    double m_fixedAccumulator = 0.0;
    uint64_t m_fixedSteps = 0;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    bool m_paused = false;
};

// Game-facing helpers, as engines name them.
GameObject* Instantiate(const GameObject& original, const Vec3& position = {},
                        const Quaternion& rotation = {}, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType() {
    return Engine::Get().GetWorld().FindObjectOfType<T>();
}

struct SceneManager {
    static void LoadScene(int buildIndex) { Engine::Get().GetWorld().LoadScene(buildIndex); }
    static int ActiveSceneBuildIndex() { return Engine::Get().GetWorld().ActiveSceneBuildIndex(); }
};

struct Application {
    static void Quit() { Engine::Get().RequestQuit(); }
};

}  // namespace engine
