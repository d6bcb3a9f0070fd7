#include "engine/physics/ContactListener2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
constexpr size_t kReservedContacts = 256;

Vec2 ToVec2(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

ContactListener2D::ContactListener2D(const PhysicsWorld2D& world) : m_world(world) {
    m_queue.reserve(kReservedContacts);
}

bool ContactListener2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Asked for every pair of overlapping boxes the broadphase finds, hundreds a step while
    // bullets fly in streams: the layers come from the fixtures themselves, which Box2D has in
    // hand, rather than from their colliders elsewhere in memory.
    if (!fixtureA->GetUserData().pointer || !fixtureB->GetUserData().pointer) return true;
    return m_world.LayersTouch(fixtureA->GetFilterData().categoryBits,
                               fixtureB->GetFilterData().categoryBits);
}

void ContactListener2D::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = Collider2D::Of(fa);
    Collider2D* b = Collider2D::Of(fb);
    if (!a || !b) return;
    Begin& e = m_queue.emplace_back();
    e.a = a;
    e.b = b;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (e.trigger) return;

    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    e.pointCount = contact->GetManifold()->pointCount;
    e.normal = ToVec2(world.normal);
    b2Vec2 at = fa->GetBody()->GetWorldCenter();
    for (int i = 0; i < e.pointCount; ++i) {
        e.points[static_cast<size_t>(i)] = ToVec2(world.points[i]);
        e.separations[static_cast<size_t>(i)] = world.separations[i];
    }
    if (e.pointCount > 0) at = world.points[0];
    // Velocities here are the ones the bodies met with: the solver has not run yet.
    b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                 fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    e.relativeVelocity = ToVec2(rel);
}

void ContactListener2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D mixes the surfaces once, when the contact is made; materials may have changed since,
    // so mix them again from what they are now before every solve.
    const Collider2D* a = Collider2D::Of(contact->GetFixtureA());
    const Collider2D* b = Collider2D::Of(contact->GetFixtureB());
    if (!a || !b) return;
    float ba = a->Bounciness();
    float bb = b->Bounciness();
    float bounciness = ba > bb ? ba : bb;
    contact->SetRestitution(bounciness > 0.0f ? Restitution(*contact, bounciness) : 0.0f);
    contact->SetFriction(std::sqrt(a->Friction() * b->Friction()));
    contact->SetRestitutionThreshold(m_world.VelocityThreshold());
}

b2Vec2 ContactListener2D::GravityThisStep(b2Body& body) const {
    const Rigidbody2D* rb = Rigidbody2D::Of(&body);
    if (!rb || body.GetType() != b2_dynamicBody) return b2Vec2_zero;
    // Once the solver has run, the velocity carries this step's gravity already.
    Vec2 start = rb->m_handle.stepStartVelocity;
    const b2Vec2& v = body.GetLinearVelocity();
    if (v.x != start.x || v.y != start.y) return b2Vec2_zero;
    float scale = body.GetGravityScale() * m_world.m_stepDuration;
    Vec2 g = m_world.Gravity();
    return b2Vec2(g.x * scale, g.y * scale);
}

float ContactListener2D::Restitution(b2Contact& contact, float bounciness) const {
    // The solver bounces the closing speed it sees after adding this step's gravity, so a body
    // that falls onto the floor leaves faster than it came, by g * dt on every bounce: a block
    // with bounciness 1 would climb higher each time. Scale the restitution so the bounce is
    // `bounciness` times the speed the body actually arrived with.
    const b2Manifold* manifold = contact.GetManifold();
    if (manifold->pointCount == 0) return bounciness;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    b2Body& bodyA = *contact.GetFixtureA()->GetBody();
    b2Body& bodyB = *contact.GetFixtureB()->GetBody();
    b2Vec2 at = world.points[0];
    if (manifold->pointCount > 1) at = 0.5f * (world.points[0] + world.points[1]);
    float closing =
        b2Dot(bodyB.GetLinearVelocityFromWorldPoint(at) - bodyA.GetLinearVelocityFromWorldPoint(at),
              world.normal);
    float added = b2Dot(GravityThisStep(bodyB) - GravityThisStep(bodyA), world.normal);
    if (added == 0.0f) return bounciness;
    // Brought together by nothing but this step's gravity: lying on it, no bounce.
    if (closing >= 0.0f) return 0.0f;
    float seen = closing + added;
    if (seen >= 0.0f) return bounciness;  // the solver sees them part: nothing to bounce
    return bounciness * closing / seen;
}

}  // namespace engine
