#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

class AudioMixer;
class PreferenceStore;
class VibrationDevice;

// Every scene object of the app, the loaded scenes, and the components that receive callbacks;
// with the routines of its behaviours, the physics its bodies live in, its clock, its frame's
// input, the size of its screen, its generator, and the services its systems keep (Service<T>).
// Each object knows its world (GameObject::GetWorld, Component::GetWorld), so nothing in the
// engine needs a global to reach it, and two worlds in one process never share a value.
class World {
  public:
    static constexpr int kPersistentScene = 0;

    // Something a system keeps once per world (the UI's pointer state, the managers found so
    // far, the game's derived constants): made on first use, ended with the world after its
    // objects.
    class ServiceBase {
      public:
        virtual ~ServiceBase() = default;
    };

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Created in the active scene (or in the scene being built).
    GameObject* Create(std::string name);
    // Created as a child of `parent` (local position zero): active only if the parent is, so the
    // children of a template never run callbacks.
    GameObject* Create(std::string name, GameObject* parent);
    // A template: kept with the scene that builds it but outside the play: never active, never
    // found by type; Instantiate copies it.
    GameObject* CreateTemplate(std::string name);

    GameObject* Instantiate(const GameObject& original, const Vec3& position,
                            const Quaternion& rotation, GameObject* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    // The component goes at once (its references test absent); its memory is freed at the end
    // of the frame, so a component may destroy itself from inside its own callback.
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) return t;
        }
        return nullptr;
    }

    // Calls f(T&) for every enabled T on an active object, in creation order; f returns true to
    // stop. Allocates nothing.
    template <class T, class F>
    void ForEachActive(F&& f) const {
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled())
                    if (f(*t)) return;
        }
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) found.push_back(t);
        }
        return found;
    }

    // Calls f(const GameObject&) for every object the world holds, inactive ones and templates
    // included, in creation order: for tools and tests that look over everything a scene built.
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& obj : m_objects)
            if (obj) f(static_cast<const GameObject&>(*obj));
    }

    // This world's clock (advanced by the engine that runs it), this frame's input, the size of
    // the surface it is drawn on, and the generator every game draw comes from.
    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    const Input& GetInput() const { return m_input; }
    // Whether a pointer of this frame's input is over a control of this world's UI.
    EventSystem& GetEventSystem() { return m_eventSystem; }
    const EventSystem& GetEventSystem() const { return m_eventSystem; }
    Screen& GetScreen() { return m_screen; }
    const Screen& GetScreen() const { return m_screen; }
    Random& GetRandom() { return m_random; }
    // The mixer this world's audio sources play through; null when none is handed over (the
    // sources are then silent). Whoever made the mixer keeps it alive longer than the world.
    // The mixer is handed this world's listener volume, now and at every change.
    AudioMixer* Mixer() const { return m_mixer; }
    void SetMixer(AudioMixer* mixer);
    // The listener volume (AudioListener) every sound of this world is scaled by: 0 or more.
    float ListenerVolume() const { return m_listenerVolume; }
    void SetListenerVolume(float volume);
    // The device this world's vibrations go to (Vibration): a counting substitute until one is
    // installed (a null one keeps the device there). Made with the world, so a first vibration
    // in play allocates nothing.
    VibrationDevice& Vibrator() const { return *m_vibrator; }
    void SetVibrator(std::unique_ptr<VibrationDevice> device);
    // The preference store this world's game reads and writes. Until one is handed over (or
    // after nullptr is) it is a memory-only store of the world's own, made on first use: what is
    // set there is kept for the world's life and never written. Whoever made a store handed over
    // keeps it alive longer than the world.
    PreferenceStore& Preferences();
    void SetPreferences(PreferenceStore* store) { m_preferences = store; }

    // The world's one T (a class derived from ServiceBase, default-constructible), made the
    // first time it is asked for. A lookup among a handful: cheap, but hot paths keep the
    // reference.
    template <class T>
    T& Service() const {
        const void* key = &ServiceKey<T>::kTag;
        for (auto& [k, service] : m_services)
            if (k == key) return static_cast<T&>(*service);
        m_services.emplace_back(key, std::make_unique<T>());
        return static_cast<T&>(*m_services.back().second);
    }

    // A T that the platform hands the world for its systems to find (the ad network, the ad
    // screen): null until installed. Whoever installs it keeps it alive, or installs null first.
    template <class T>
    T* Installed() const {
        return Service<InstalledPointer<T>>().pointer;
    }
    template <class T>
    void Install(T* pointer) {
        Service<InstalledPointer<T>>().pointer = pointer;
    }

    // The world this thread runs: the one whose boot, frame, pause or quit path is under way;
    // between them, the first world made on the thread that still lives (null if none). Only the
    // managers' Instance(), which takes no argument, looks here.
    static World* Current();
    // Makes `world` the thread's current world until the scope ends.
    class CurrentScope {
      public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

      private:
        World* m_previous;
    };

    // The slots of this world's objects, which its references name.
    ObjectTable& Slots() { return m_slots; }

    // A new transform write stamp, never given before in this world (Transform::Version).
    uint64_t NextTransformStamp() { return ++m_transformStamp; }

    // The routines of this world's behaviours.
    RoutineScheduler& Routines() { return *m_routines; }
    const RoutineScheduler& Routines() const { return *m_routines; }
    // The physics this world's bodies live in (null until the engine hands one over). Replacing
    // it leaves the bodies of the old one without handles.
    PhysicsSystem* Physics() const { return m_physics.get(); }
    void SetPhysics(std::unique_ptr<PhysicsSystem> physics) { m_physics = std::move(physics); }

    // Scenes. A builder creates its objects in the world it is given.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(int buildIndex, SceneBuilder builder);
    void LoadScene(int buildIndex);  // at the end of the frame
    void LoadSceneNow(int buildIndex);
    bool HasPendingSceneLoad() const { return m_pendingScene >= 0; }
    int ActiveSceneBuildIndex() const { return m_activeBuildIndex; }
    int ActiveSceneId() const { return m_activeSceneId; }
    bool IsBuilding() const { return m_building; }

    // Camera::Main's answer for this world, kept while it stays usable: game code asks every
    // frame.
    Ref<Component>& MainCameraCache() const { return m_mainCamera; }

    // Asked by the game (Escape, the bot's last level); the engine's frame driver reads it.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void EndOfFrame();  // deferred destroys, then a pending scene load

    // Component state changes, called by GameObject and Component.
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Awaken(Component& c);

    size_t ObjectCount() const;
    size_t LiveComponentCount() const { return m_live.size() - m_liveHoles; }

  private:
    template <class T>
    struct ServiceKey {
        static constexpr char kTag = 0;
    };
    template <class T>
    struct InstalledPointer : ServiceBase {
        T* pointer = nullptr;
    };

    GameObject* CreateObject(std::string name, bool isTemplate, bool deferCallbacks = false);
    template <class F>
    void ForEachLive(F&& f);
    void Compact();
    void DestroyTree(GameObject& object);
    GameObject* CloneTree(const GameObject& source, class CloneContext& ctx);

    // Made first and ended last: every object of the world has a slot here until it dies.
    ObjectTable m_slots;
    // The destructor ends these in order: routines, objects, physics.
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<PhysicsSystem> m_physics;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_live;
    size_t m_liveHoles = 0;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<std::unique_ptr<Component>> m_graveyard;
    std::vector<Ref<GameObject>> m_componentHoles;
    std::map<int, SceneBuilder> m_builders;
    mutable Ref<Component> m_mainCamera;
    int m_pendingScene = -1;
    int m_activeBuildIndex = -1;
    int m_activeSceneId = 1;
    int m_nextSceneId = 2;
    bool m_building = false;
    bool m_objectsDirty = false;
    bool m_quitRequested = false;
    Time m_time;
    Input m_input;
    EventSystem m_eventSystem{m_input};
    Screen m_screen;
    Random m_random;
    uint64_t m_transformStamp = 1;
    AudioMixer* m_mixer = nullptr;
    float m_listenerVolume = 1.0f;
    std::unique_ptr<VibrationDevice> m_vibrator;
    PreferenceStore* m_preferences = nullptr;
    std::unique_ptr<PreferenceStore> m_memoryPreferences;
    // Mutable as the camera cache is: a service is made by the first reader.
    mutable std::vector<std::pair<const void*, std::unique_ptr<ServiceBase>>> m_services;
};

template <class T>
T* Component::FindObjectOfType() const {
    return GetWorld().FindObjectOfType<T>();
}

// Game-facing helpers, as engines name them: each acts in the world of its argument.
GameObject* Instantiate(const GameObject& original, const Vec3& position = {},
                        const Quaternion& rotation = {}, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
