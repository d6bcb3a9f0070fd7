#pragma once

#include <memory>

#include "engine/math/Vec2.h"
#include "engine/physics/Physics2DSettings.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2Filter;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A shape of its object in the 2D physics. It joins the Rigidbody2D of the same object, or stands
// still on its own when the object has none. A disabled collider (SetEnabled(false)) has no shape
// in the world. Sizes follow the object's scale.
class Collider2D : public Component {
  public:
    static constexpr int kLayerCount = kPhysicsLayerCount;

    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    // A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

    // Shared with every collider given the same pointer; null means the default surface.
    const std::shared_ptr<PhysicsMaterial2D>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float Bounciness() const;
    float Friction() const;

    // Mass per unit area, for bodies whose mass was not set.
    float Density() const { return m_density; }
    void SetDensity(float density);

    // Which layer of the collision matrix the object is on (0..31).
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    // The body this collider moves with, or null for a collider that stands still on its own.
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // A setting of the shape changed: the fixture is made again.
    void Rebuild();

  private:
    friend class ContactListener2D;
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    // Makes the shape at the object's scale (signed: a mirrored object mirrors the offset) and
    // adds it to the body with the given fixture settings.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const = 0;

    // The Box2D side. A copy of the component starts without one and makes its own.
    struct FixtureHandle {
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the implicit static body, when there is no Rigidbody2D
        PhysicsWorld2D* world = nullptr;
        int index = -1;              // in the world's list of standalone colliders
        uint64_t syncedVersion = 0;  // of the transform, for the standalone body
        Vec2 builtScale{};           // the scale the shape was made at
        bool wanted = false;         // enabled in an active object: should have a fixture
        FixtureHandle() = default;
        FixtureHandle(const FixtureHandle&) {}
        FixtureHandle& operator=(const FixtureHandle&) { return *this; }
        void Reset() {
            fixture = nullptr;
            ownBody = nullptr;
            world = nullptr;
            index = -1;
        }
    };

    static Collider2D* Of(b2Fixture* fixture);
    // The fixture's filter data carries the collider's layer in its category bits.
    b2Filter LayerFilter() const;
    void Attach();
    void Detach();
    b2Fixture* Build(b2Body& body);
    Vec2 Scale() const;
    void RefreshScale();
    void SyncStandaloneBody();
    // The world is going away, or the body holding the fixture did: no Box2D calls.
    void ForgetFixture() { m_handle.Reset(); }

    bool m_isTrigger = false;
    Vec2 m_offset{};
    std::shared_ptr<PhysicsMaterial2D> m_material;
    float m_density = 1.0f;
    int m_layer = 0;
    FixtureHandle m_handle;
};

}  // namespace engine
