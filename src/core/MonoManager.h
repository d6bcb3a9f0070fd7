#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace core {

// One world's managers: for each manager type, the instance found or made in that world, whether
// it was made as a temporary one, and whether its Init has run. A new world starts with none, so
// nothing needs resetting between engines.
class MonoManagerRegistry : public engine::World::ServiceBase {
  public:
    struct Slot {
        engine::Ref<engine::Component> instance;
        bool temporary = false;
        bool initialized = false;
    };

    // Room for every manager type, so a manager first looked up in play allocates nothing.
    MonoManagerRegistry() { m_slots.reserve(16); }

    static MonoManagerRegistry& Of(const engine::World& world) {
        return world.Service<MonoManagerRegistry>();
    }

    // The slot of manager type T (made empty on first use).
    template <class T>
    Slot& SlotOf() {
        const void* key = &Key<T>::kTag;
        for (auto& [k, slot] : m_slots)
            if (k == key) return slot;
        m_slots.emplace_back(key, Slot{});
        return m_slots.back().second;
    }

  private:
    template <class T>
    struct Key {
        static constexpr char kTag = 0;
    };
    std::vector<std::pair<const void*, Slot>> m_slots;
};

// The singleton base of the app-wide managers. Each manager type T has its own registered
// instance, found in the loaded scenes on first use (or created as a temporary one), and its own
// one-time Init.
template <class T>
class MonoManager : public engine::Behaviour {
  public:
    // The manager of the world this thread is running (engine::World::Current): found among
    // its active objects on first use, or made there as a temporary one (with a warning); its
    // Init runs once. Null, with an error logged, when no world runs.
    static T* Instance() {
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::Error(std::string("No world to find ") + T::StaticTypeName() + " in");
            return nullptr;
        }
        return In(*world);
    }

    // The same, in `world`: for code outside the world (the bot, tools, tests).
    static T* In(engine::World& world) {
        MonoManagerRegistry::Slot& slot = SlotIn(world);
        if (T* registered = Registered(slot)) return registered;
        slot.instance = world.FindObjectOfType<T>();
        if (!slot.instance) {
            const std::string name = T::StaticTypeName();
            engine::Log::Warning("No instance of " + name + ", a temporary one is created.");
            slot.temporary = true;
            engine::GameObject* object = world.Create("Temp Instance of " + name);
            T* created = object->AddComponent<T>();
            // The base creation step may already have registered it; a manager with its own
            // creation step is registered here.
            if (!slot.instance) slot.instance = created;
            if (!slot.instance) engine::Log::Error("Problem during the creation of " + name);
        }
        if (!slot.initialized && slot.instance) {
            slot.initialized = true;
            Registered(slot)->Init();
        }
        return Registered(slot);
    }

    // Whether the current world's manager was made as a temporary one.
    static bool isTemporaryInstance() {
        engine::World* world = engine::World::Current();
        return world && SlotIn(*world).temporary;
    }

    virtual void Init() {}

    // The base creation step, for managers without their own.
    void Awake() override {
        MonoManagerRegistry::Slot& slot = SlotIn(GetWorld());
        if (!slot.instance) {
            slot.instance = static_cast<T*>(this);
        } else if (slot.instance.Get() != this) {
            engine::Log::Error(std::string("Another instance of ") + TypeName() +
                               " is already exist! Destroying self...");
            engine::DestroyImmediate(this);
            return;
        }
        if (!slot.initialized) {
            engine::DontDestroyOnLoad(&gameObject());
            slot.initialized = true;
            Registered(slot)->Init();
        }
    }

    // The base quit step.
    void OnApplicationQuit() override { SlotIn(GetWorld()).instance = nullptr; }

  protected:
    MonoManager() = default;
    MonoManager(const MonoManager& other) : engine::Behaviour(other) {}

  private:
    static MonoManagerRegistry::Slot& SlotIn(const engine::World& world) {
        return MonoManagerRegistry::Of(world).template SlotOf<T>();
    }
    static T* Registered(const MonoManagerRegistry::Slot& slot) {
        return static_cast<T*>(slot.instance.Get());
    }
};

}  // namespace core
