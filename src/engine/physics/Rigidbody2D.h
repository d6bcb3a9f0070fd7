#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the next step. Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// Makes its object a body of the 2D physics. The body exists while the component is enabled in
// an active object: it appears at the transform's position and z-rotation at rest (unless a
// velocity was set meanwhile) and leaves the simulation when the object is deactivated.
// Settings made while there is no body are kept and applied when it appears; forces are not.
class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);

    // A mass that was set holds whatever colliders come and go; until then the mass follows
    // the colliders' areas and densities (1 with none). 0 while there is no body and no mass
    // was set.
    float Mass() const;
    void SetMass(float mass);

    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // At the centre of mass; dropped while there is no body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // N·m (or N·m·s as an impulse); dropped while there is no body.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Linear and angular damping, per second.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);

    // An unsimulated body keeps its place and touches nothing.
    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    // The body's position (the transform's while there is no body).
    Vec2 Position() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class ContactListener2D;
    friend class PhysicsWorld2D;

    // The Box2D side. A copy of the component starts without one and makes its own.
    struct BodyHandle {
        b2Body* body = nullptr;
        PhysicsWorld2D* world = nullptr;
        int index = -1;              // in the world's list of bodies
        uint64_t syncedVersion = 0;  // transform version the body last agreed with
        float syncedAngle = 0.0f;    // radians, as last read from or written to the transform
        Vec2 stepStartVelocity{};    // as the current step began
        bool detaching = false;      // inside OnDisable: colliders must not bring the body back
        BodyHandle() = default;
        BodyHandle(const BodyHandle&) {}
        BodyHandle& operator=(const BodyHandle&) { return *this; }
        void Reset() {
            body = nullptr;
            world = nullptr;
            index = -1;
        }
    };

    static Rigidbody2D* Of(b2Body* body);
    // Whether colliders on this object belong on this body now.
    bool WantsBody() const;
    b2Body* EnsureBody();
    void DestroyBody();
    // The world is going away: drop the handle (and the colliders' fixtures) without Box2D calls.
    void ForgetBody();
    void ApplyMass();
    void SyncToBody();
    void SyncFromBody();

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    bool m_massSet = false;
    float m_gravityScale = 1.0f;
    Vec2 m_pendingVelocity{};
    float m_pendingAngularVelocity = 0.0f;  // degrees per second
    bool m_freezeRotation = false;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_simulated = true;
    BodyHandle m_handle;
};

}  // namespace engine
