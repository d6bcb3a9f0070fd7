#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/physics/Physics2DSettings.h"
#include "engine/physics/PhysicsSystem.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactListener2D;
class Rigidbody2D;
class World;

// The 2D physics of the app, over Box2D. Install it before the first scene loads:
//     engine.SetPhysics(std::make_unique<PhysicsWorld2D>());
// Each fixed step moves bodies whose transforms were written by code, simulates, writes the
// bodies back into their transforms, and then reports the contacts that began, outside the
// solver, so handlers may change anything.
class PhysicsWorld2D final : public PhysicsSystem {
  public:
    static constexpr int kLayerCount = kPhysicsLayerCount;

    explicit PhysicsWorld2D(const Physics2DSettings& settings = {});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The physics of `world`, if it is this kind; else null.
    static PhysicsWorld2D* Of(const World& world);

    void Step(float dt) override;
    void DispatchContacts() override;

    Vec2 Gravity() const { return m_settings.gravity; }
    void SetGravity(Vec2 gravity);
    float VelocityThreshold() const { return m_settings.velocityThreshold; }
    void SetVelocityThreshold(float metresPerSecond);
    const Physics2DSettings& Settings() const { return m_settings; }

    // Which layers touch: every pair does until told otherwise. Symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // Bodies in the simulation, standalone colliders' static bodies included.
    int BodyCount() const;

    // The Box2D world itself, for benchmarks that copy it into a bare one to compare. Game code
    // never sees Box2D.
    const b2World& Box2DWorldForBenchmarks() const { return *m_world; }

  private:
    friend class Collider2D;
    friend class ContactListener2D;
    friend class Rigidbody2D;

    b2World& Box2D() { return *m_world; }
    // GetLayerCollision for layers known to be in range.
    bool LayersTouch(int a, int b) const {
        return (m_layerMasks[static_cast<size_t>(a)] >> b) & 1u;
    }
    void GrowPools(const Physics2DSettings& settings);
    // Moves a body where code put its transform, waking it and what lies on it.
    static void Teleport(b2Body& body, Vec2 position, float radians);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddStandalone(Collider2D& collider);
    void RemoveStandalone(Collider2D& collider);
    void DropStaleBodies();
    template <class Call>
    void SendTo(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other, Call&& call);

    Physics2DSettings m_settings;
    float m_stepDuration = 0.0f;  // of the step being taken
    std::array<uint32_t, kLayerCount> m_layerMasks;
    std::unique_ptr<ContactListener2D> m_listener;
    std::unique_ptr<b2World> m_world;  // after the listener: goes first
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_standalone;
};

}  // namespace engine
