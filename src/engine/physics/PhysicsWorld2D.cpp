#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Enough for a busy screen; more only costs a one-off growth.
constexpr size_t kReservedBodies = 256;

bool InLayerRange(int layer) {
    return layer >= 0 && layer < PhysicsWorld2D::kLayerCount;
}

bool DestroyPending(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform().Parent())
        if (o->IsDestroyPending()) return true;
    return false;
}

// A side takes part in a contact report while it is enabled, active and not on its way out.
bool Deliverable(const Collider2D* c) {
    return c && c->IsActiveAndEnabled() && !DestroyPending(c->gameObject());
}

Collision2D Describe(Collider2D& receiver, Collider2D& other, const ContactListener2D::Begin& e,
                     bool receiverIsA) {
    Collision2D c;
    c.other = &other;
    c.self = &receiver;
    c.otherBody = other.AttachedRigidbody();
    // The stored normal points from a to b; the receiver wants it from the other toward itself.
    Vec2 normal = receiverIsA ? -e.normal : e.normal;
    c.relativeVelocity = receiverIsA ? e.relativeVelocity : -e.relativeVelocity;
    c.contactCount = e.pointCount;
    for (size_t i = 0; i < static_cast<size_t>(e.pointCount); ++i)
        c.contacts[i] = {e.points[i], normal, e.separations[i]};
    return c;
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D(const Physics2DSettings& settings)
    : m_settings(settings),
      m_listener(std::make_unique<ContactListener2D>(*this)),
      m_world(std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y))) {
    // Before the listener and filter are set: the stand-ins must not reach either.
    GrowPools(settings);
    m_layerMasks.fill(0xffffffffu);
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_listener.get());
    // The world's own lists must not grow in play either: its bodies, and the contacts that
    // begin in one step (never more than there are).
    const auto atLeast = [](size_t fixed, int reserved) {
        return std::max(fixed, static_cast<size_t>(std::max(reserved, 0)));
    };
    m_bodies.reserve(atLeast(kReservedBodies, settings.reservedBodies));
    m_standalone.reserve(atLeast(kReservedBodies, settings.reservedBodies));
    std::vector<ContactListener2D::Begin>& begun = m_listener->Queue();
    begun.reserve(atLeast(begun.capacity(), settings.reservedContacts));
}

// Box2D takes its bodies, fixtures, shapes and contacts from block pools, and its broadphase
// from a node array and two buffers (the bounding boxes moved since the last step, and the pairs
// of overlapping ones that they make), each grown when more are needed than it has ever held. So
// that play allocates nothing, this fills the empty world with stand-ins, lets Box2D find their
// pairs and contacts, and takes them all out again, which leaves every pool its size:
// - bodies, each with a box and a circle (the two shapes the game's colliders make), in
//   clusters that overlap within themselves, for the bodies and contacts;
// - a pile of static bodies in one place, for the pairs: two static bodies never make a contact,
//   but the broadphase reports every two of the pile as a pair.
// The history is the same for every world made with the same settings, so a seeded game still
// plays the same every time.
void PhysicsWorld2D::GrowPools(const Physics2DSettings& settings) {
    const int bodies = settings.reservedBodies > 0 ? settings.reservedBodies : 0;
    const int contacts =
        bodies > 0 && settings.reservedContacts > 0 ? settings.reservedContacts : 0;
    // A pile of n bodies makes n * (n - 1) / 2 pairs.
    int pile = 0;
    if (settings.reservedPairs > 0)
        while (static_cast<int64_t>(pile) * (pile - 1) / 2 < settings.reservedPairs)
            ++pile;
    if (bodies == 0 && pile == 0) return;
    // Each cluster of `size` bodies touches itself all over: every two bodies of it make four
    // contacts (box and circle with box and circle), 2 * size * (size - 1) in all. The bodies
    // beyond the clusters that make enough of them stand alone.
    int size = 1;
    while (size < bodies && (bodies / size) * (2 * size * (size - 1)) < contacts)
        ++size;
    const int perCluster = 2 * size * (size - 1);
    const int clusters = perCluster > 0 ? (contacts + perCluster - 1) / perCluster : 0;
    const int clustered = clusters * size < bodies ? clusters * size : bodies;
    std::vector<b2Body*> made;
    made.reserve(static_cast<size_t>(bodies > pile ? bodies : pile));
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < bodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const int spot = i < clustered ? i / size : clusters + (i - clustered);
        def.position.Set(10.0f * static_cast<float>(spot), 0.0f);
        b2Body* body = m_world->CreateBody(&def);
        body->CreateFixture(&box, 1.0f);
        body->CreateFixture(&circle, 1.0f);
        made.push_back(body);
    }
    // A step of no time finds the new pairs and makes their contacts, and solves nothing. The
    // pile comes after the clusters are gone, so that the tree holds no more than either.
    auto stepAndClear = [&] {
        m_world->Step(0.0f, settings.velocityIterations, settings.positionIterations);
        for (b2Body* body : made)
            m_world->DestroyBody(body);
        made.clear();
    };
    stepAndClear();
    for (int i = 0; i < pile; ++i) {
        b2BodyDef def;
        b2Body* body = m_world->CreateBody(&def);
        body->CreateFixture(&circle, 0.0f);
        made.push_back(body);
    }
    stepAndClear();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components may outlive the world (it can be replaced); leave them without handles.
    for (Rigidbody2D* body : m_bodies)
        body->ForgetBody();
    for (Collider2D* collider : m_standalone)
        collider->ForgetFixture();
}

PhysicsWorld2D* PhysicsWorld2D::Of(const World& world) {
    return dynamic_cast<PhysicsWorld2D*>(world.Physics());
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    m_settings.gravity = gravity;
    m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

void PhysicsWorld2D::SetVelocityThreshold(float metresPerSecond) {
    m_settings.velocityThreshold = metresPerSecond < 0.0f ? 0.0f : metresPerSecond;
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    if (!InLayerRange(a) || !InLayerRange(b)) return;
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        if (collide)
            m_layerMasks[static_cast<size_t>(row)] |= bit;
        else
            m_layerMasks[static_cast<size_t>(row)] &= ~bit;
    };
    set(a, b);
    set(b, a);
    // Pairs that exist already are filtered again on the next step.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (const Collider2D* c = Collider2D::Of(f); c && (c->Layer() == a || c->Layer() == b))
                f->Refilter();
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
    if (!InLayerRange(a) || !InLayerRange(b)) return false;
    return LayersTouch(a, b);
}

int PhysicsWorld2D::BodyCount() const {
    return m_world->GetBodyCount();
}

void PhysicsWorld2D::Teleport(b2Body& body, Vec2 position, float radians) {
    body.SetTransform(b2Vec2(position.x, position.y), radians);
    body.SetAwake(true);
    // Box2D does not wake sleeping bodies that a moved static body leaves hanging.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    body.m_handle.index = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&body);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    auto i = static_cast<size_t>(body.m_handle.index);
    m_bodies[i] = m_bodies.back();
    m_bodies[i]->m_handle.index = static_cast<int>(i);
    m_bodies.pop_back();
    body.m_handle.index = -1;
}

void PhysicsWorld2D::AddStandalone(Collider2D& collider) {
    collider.m_handle.index = static_cast<int>(m_standalone.size());
    m_standalone.push_back(&collider);
}

void PhysicsWorld2D::RemoveStandalone(Collider2D& collider) {
    auto i = static_cast<size_t>(collider.m_handle.index);
    m_standalone[i] = m_standalone.back();
    m_standalone[i]->m_handle.index = static_cast<int>(i);
    m_standalone.pop_back();
    collider.m_handle.index = -1;
}

void PhysicsWorld2D::DropStaleBodies() {
    // The lifecycle normally removes bodies itself; this catches a body that a collider made
    // for a Rigidbody2D whose object was deactivated before the Rigidbody2D was ever enabled.
    // Backwards, so that removal (which moves the last entry here) skips nothing.
    for (size_t i = m_bodies.size(); i-- > 0;)
        if (i < m_bodies.size() && !m_bodies[i]->IsActiveAndEnabled()) m_bodies[i]->DestroyBody();
    for (size_t i = m_standalone.size(); i-- > 0;)
        if (i < m_standalone.size() && !m_standalone[i]->IsActiveAndEnabled())
            m_standalone[i]->Detach();
}

void PhysicsWorld2D::Step(float dt) {
    DropStaleBodies();
    // Transforms written by code since the last step move their bodies there; each body notes
    // the velocity it starts the step with.
    for (Rigidbody2D* body : m_bodies)
        body->SyncToBody();
    for (Collider2D* collider : m_standalone)
        collider->SyncStandaloneBody();
    m_stepDuration = dt;
    m_world->Step(dt, m_settings.velocityIterations, m_settings.positionIterations);
    for (Rigidbody2D* body : m_bodies)
        body->SyncFromBody();
}

template <class Call>
void PhysicsWorld2D::SendTo(const Ref<Collider2D>& receiver, const Ref<Collider2D>& other,
                            Call&& call) {
    Collider2D* self = receiver.Get();
    if (!Deliverable(self) || !other) return;
    GameObject& object = self->gameObject();
    // Components added by a handler wait for the next contact.
    size_t count = object.Components().size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may have switched off or destroyed either side: stop at once if so.
        self = receiver.Get();
        Collider2D* that = other.Get();
        if (!Deliverable(self) || !that) return;
        // A component destroyed on the spot leaves an empty entry until the frame ends.
        Component* component = object.Components()[i].get();
        if (component && component->IsActiveAndEnabled()) call(*component, *self, *that);
    }
}

void PhysicsWorld2D::DispatchContacts() {
    std::vector<ContactListener2D::Begin>& queue = m_listener->Queue();
    for (size_t i = 0; i < queue.size(); ++i) {
        const ContactListener2D::Begin& e = queue[i];
        if (!Deliverable(e.a.Get()) || !Deliverable(e.b.Get())) continue;
        if (e.trigger) {
            auto trigger = [](Component& c, Collider2D&, Collider2D& other) {
                c.OnTriggerEnter2D(other);
            };
            SendTo(e.a, e.b, trigger);
            SendTo(e.b, e.a, trigger);
        } else {
            SendTo(e.a, e.b, [&e](Component& c, Collider2D& self, Collider2D& other) {
                c.OnCollisionEnter2D(Describe(self, other, e, true));
            });
            SendTo(e.b, e.a, [&e](Component& c, Collider2D& self, Collider2D& other) {
                c.OnCollisionEnter2D(Describe(self, other, e, false));
            });
        }
    }
    queue.clear();
}

}  // namespace engine
