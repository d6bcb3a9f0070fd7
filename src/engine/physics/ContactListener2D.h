#pragma once

// Inside the physics module only: Box2D stays out of game code.
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class PhysicsWorld2D;

// What Box2D calls from inside a step. It decides which shapes may touch (the layer matrix),
// mixes the surfaces of touching shapes from their materials as they are now (bouncing with the
// larger bounciness, gripping with the geometric mean of the frictions), and notes the contacts
// that begin, for PhysicsWorld2D to report once the step is over. It never calls game code and
// allocates nothing while the queue stays within what it has reserved.
class ContactListener2D final : public b2ContactListener, public b2ContactFilter {
  public:
    struct Begin {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal{};            // from a toward b
        Vec2 relativeVelocity{};  // b's velocity minus a's at the contact
    };

    explicit ContactListener2D(const PhysicsWorld2D& world);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    std::vector<Begin>& Queue() { return m_queue; }

  private:
    b2Vec2 GravityThisStep(b2Body& body) const;
    float Restitution(b2Contact& contact, float bounciness) const;

    const PhysicsWorld2D& m_world;
    std::vector<Begin> m_queue;
};

}  // namespace engine
