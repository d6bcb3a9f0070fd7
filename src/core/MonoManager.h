#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace core {

// The managers' registrations and the world they are looked up (or made) in. The app starts with
// none and sets the world when it registers the game's scenes; tests reset it between cases,
// since a new engine means a new world.
class MonoManagerRegistry {
  public:
    using ResetFn = void (*)();
    static void Add(ResetFn fn) { Resets().push_back(fn); }
    // Forgets every manager's registration, and the world.
    static void ResetAll() {
        for (ResetFn fn : Resets())
            fn();
        CurrentWorld() = nullptr;
    }
    static void SetWorld(engine::World* world) { CurrentWorld() = world; }
    static engine::World* World() { return CurrentWorld(); }

  private:
    static engine::World*& CurrentWorld() {
        static engine::World* world = nullptr;
        return world;
    }
    static std::vector<ResetFn>& Resets() {
        static std::vector<ResetFn> resets;
        return resets;
    }
};

// The singleton base of the app-wide managers. Each manager type T has its own registered
// instance, found in the loaded scenes on first use (or created as a temporary one), and its own
// one-time Init.
template <class T>
class MonoManager : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* registered = m_Instance.Get()) return registered;
        engine::World* world = MonoManagerRegistry::World();
        if (!world) {
            engine::Log::Error(std::string("No world to find ") + T::StaticTypeName() + " in");
            return nullptr;
        }
        m_Instance = world->FindObjectOfType<T>();
        if (!m_Instance) {
            const std::string name = T::StaticTypeName();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            s_isTemporaryInstance = true;
            engine::GameObject* object = world->Create("Temp Instance of " + name);
            T* created = object->AddComponent<T>();
            // The base creation step may already have registered it; a manager with its own
            // creation step is registered here.
            if (!m_Instance) m_Instance = created;
            if (!m_Instance) engine::Log::Error("Problem during the creation of " + name);
        }
        if (!_isInitialized && m_Instance) {
            _isInitialized = true;
            m_Instance->Init();
        }
        return m_Instance.Get();
    }

    static bool isTemporaryInstance() { return s_isTemporaryInstance; }

    virtual void Init() {}

    // The base creation step, for managers without their own.
    void Awake() override {
        Track();
        if (!m_Instance) {
            m_Instance = static_cast<T*>(this);
        } else if (m_Instance.Get() != this) {
            engine::Log::Error(std::string("Another instance of ") + TypeName() +
                               " is already exist! Destroying self...");
            engine::DestroyImmediate(this);
            return;
        }
        if (!_isInitialized) {
            engine::DontDestroyOnLoad(&gameObject());
            _isInitialized = true;
            m_Instance->Init();
        }
    }

    // The base quit step.
    void OnApplicationQuit() override { m_Instance = nullptr; }

  protected:
    MonoManager() { Track(); }
    MonoManager(const MonoManager& other) : engine::Behaviour(other) {}

  private:
    static void Track() {
        static bool tracked = false;
        if (tracked) return;
        tracked = true;
        MonoManagerRegistry::Add([] {
            m_Instance = nullptr;
            s_isTemporaryInstance = false;
            _isInitialized = false;
        });
    }

    static inline engine::Ref<T> m_Instance{};
    static inline bool s_isTemporaryInstance = false;
    static inline bool _isInitialized = false;
};

}  // namespace core
