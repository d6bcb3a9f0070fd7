#pragma once

#include <memory>

#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

// Something attached to a scene object. The engine calls the virtual callbacks in the order that
// game engines use: Awake once on the first activation in the hierarchy, OnEnable after it and
// on every later activation, Start once before the first Update, OnDisable on deactivation,
// OnDestroy when the object goes.
class Component : public Object {
  public:
    Component() = default;
    // Copies the settings, never the engine's bookkeeping: a copy starts unattached and unawoken.
    Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
    ~Component() override = default;

    // Each concrete component implements these through ENGINE_COMPONENT.
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    // The world of its game object.
    World& GetWorld() const;
    // The first enabled T on an active object of this world (defined in World.h).
    template <class T>
    T* FindObjectOfType() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_destroyed = false;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not since
    bool m_startQueued = false;
    int m_liveIndex = -1;
    int m_routineCount = 0;
};

}  // namespace engine

// Declares the copy and type-name hooks that Instantiate and the log need.
#define ENGINE_COMPONENT(Type)                                    \
  public:                                                         \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                     \
    }                                                             \
    const char* TypeName() const override {                       \
        return #Type;                                             \
    }                                                             \
    static constexpr const char* StaticTypeName() {               \
        return #Type;                                             \
    }
