/*
 * Keeps a component's settings and transform in step with a Box2D body that comes and goes as the
 * component is enabled and disabled. Settings made early wait in the members and go into the body
 * definition when EnsureBody creates the body. Around each step, SyncToBody teleports a body whose
 * transform was written by code, and SyncFromBody writes the simulated pose back; the transform
 * version noted by both tells the two kinds of write apart. DestroyBody takes the body out of a
 * living world, while ForgetBody only drops pointers when the world itself goes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kMinimumMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Does nothing if the world went first, since ForgetBody has cleared the handle by then.
    DestroyBody();
}

Rigidbody2D* Rigidbody2D::Of(b2Body* body) {
    // The pointer is the component that EnsureBody stored in the body's user data.
    return body ? reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer) : nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (!m_handle.body) return;
    m_handle.body->SetType(ToBox2D(type));
    // A change of type makes Box2D derive the mass from the fixtures again, so a mass that was set
    // has to be put back.
    ApplyMass();
}

float Rigidbody2D::Mass() const {
    if (m_handle.body) return m_handle.body->GetMass();
    return m_massSet ? m_mass : 0.0f;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and end up at 0.0001, so the stored
    // mass is always positive.
    m_mass = mass > kMinimumMass ? mass : kMinimumMass;
    m_massSet = true;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_handle.body) {
        m_handle.body->SetGravityScale(scale);
        // Box2D does not integrate a sleeping body, so without this a resting one would ignore the
        // new gravity.
        m_handle.body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::Velocity() const {
    if (!m_handle.body) return m_pendingVelocity;
    b2Vec2 v = m_handle.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (m_handle.body)
        m_handle.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    else
        m_pendingVelocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    if (!m_handle.body) return m_pendingAngularVelocity;
    // Box2D turns in radians per second: a body at pi reads as 180 here.
    return m_handle.body->GetAngularVelocity() / kDegToRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_handle.body)
        m_handle.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    else
        m_pendingAngularVelocity = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!m_handle.body) return;
    b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Force)
        m_handle.body->ApplyForceToCenter(f, true);
    else
        m_handle.body->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_handle.body) return;
    if (mode == ForceMode2D::Force)
        m_handle.body->ApplyTorque(torque, true);
    else
        m_handle.body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (!m_handle.body) return;
    m_handle.body->SetFixedRotation(freeze);  // resets the mass
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    m_drag = drag;
    if (m_handle.body) m_handle.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    if (m_handle.body) m_handle.body->SetAngularDamping(drag);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    if (m_handle.body) m_handle.body->SetEnabled(simulated);
}

Vec2 Rigidbody2D::Position() const {
    if (m_handle.body) {
        b2Vec2 p = m_handle.body->GetPosition();
        return {p.x, p.y};
    }
    return gameObject().transform().Position().XY();
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
}

void Rigidbody2D::OnDisable() {
    // Set before anything else, so that WantsBody answers false and EnsureBody cannot make a new
    // body while the colliders are attached again below.
    m_handle.detaching = true;
    DestroyBody();
    // Switched off on an active object: its colliders stay in the world, standing still.
    if (gameObject().ActiveInHierarchy()) {
        const auto& components = gameObject().Components();
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* c = dynamic_cast<Collider2D*>(components[i].get()); c && c->m_handle.wanted)
                c->Attach();
    }
    m_handle.detaching = false;
}

bool Rigidbody2D::WantsBody() const {
    return Enabled() && !m_handle.detaching && gameObject().ActiveInHierarchy();
}

b2Body* Rigidbody2D::EnsureBody() {
    if (m_handle.body) return m_handle.body;
    PhysicsWorld2D* world = PhysicsWorld2D::Of(GetWorld());
    // Callers must expect null: there may be no 2D physics, or the object may be inactive.
    if (!world || !WantsBody()) return nullptr;

    const Transform& t = transform();
    Vec3 p = t.Position();
    float angle = t.Rotation().ZDegrees() * kDegToRad;
    b2BodyDef def;
    def.type = ToBox2D(m_type);
    def.position.Set(p.x, p.y);
    def.angle = angle;
    def.linearVelocity.Set(m_pendingVelocity.x, m_pendingVelocity.y);
    def.angularVelocity = m_pendingAngularVelocity * kDegToRad;
    def.linearDamping = m_drag;
    def.angularDamping = m_angularDrag;
    def.fixedRotation = m_freezeRotation;
    def.gravityScale = m_gravityScale;
    def.enabled = m_simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A velocity set while there was no body is used once; the next appearance starts at rest.
    m_pendingVelocity = {};
    m_pendingAngularVelocity = 0.0f;

    m_handle.body = world->Box2D().CreateBody(&def);
    m_handle.world = world;
    // Noting the version now keeps the first SyncToBody from taking the starting pose for a move
    // by code.
    m_handle.syncedVersion = t.Version();
    m_handle.syncedAngle = angle;
    world->AddBody(*this);

    // Colliders of this object that are already in the world move onto the body.
    const auto& components = gameObject().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(components[i].get());
        if (!c || !c->m_handle.wanted) continue;
        // The handle is already filled at this point, so a call to EnsureBody from in here returns
        // this body and does not create a second.
        c->Detach();
        c->Attach();
    }
    // Comes after the loop because adding fixtures with density makes Box2D compute the mass anew.
    ApplyMass();
    return m_handle.body;
}

void Rigidbody2D::DestroyBody() {
    if (!m_handle.body) return;
    PhysicsWorld2D* world = m_handle.world;
    b2Body* body = m_handle.body;
    // Colliders let go of their fixtures first, because Box2D frees the fixtures together with the
    // body.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = Collider2D::Of(f)) c->ForgetFixture();
    // Needs the index in the handle, so it must run before Reset.
    world->RemoveBody(*this);
    world->Box2D().DestroyBody(body);
    m_handle.Reset();
}

void Rigidbody2D::ForgetBody() {
    if (!m_handle.body) return;
    // The b2World still exists while the world's destructor body runs, so the fixture list can be
    // walked.
    for (b2Fixture* f = m_handle.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = Collider2D::Of(f)) c->ForgetFixture();
    m_handle.Reset();
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = m_handle.body;
    // Only dynamic bodies have a mass in Box2D; a set mass waits in m_mass until the type changes.
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Box2D has just derived the mass from the fixtures.
    b2MassData data;
    body->GetMassData(&data);
    if (!m_massSet) {
        // Without shapes of any density Box2D leaves the body massless, and a massless body
        // ignores gravity and forces; it weighs 1 until it has shapes.
        if (data.mass > 0.0f) return;
        data.mass = 1.0f;
        data.I = 0.0f;
        body->SetMassData(&data);
        return;
    }
    // Keep the centre and the shape of the inertia, at the mass that was asked for.
    float centreSq = b2Dot(data.center, data.center);
    // Box2D gives the inertia about the body's origin, so the share due to the centre's offset
    // comes off before scaling and goes back on at the new mass. With mass 2, centre (1, 0) and
    // inertia 3, the inertia at the centre is 1; asking for mass 4 gives ratio 2 and a new inertia
    // of 1 * 2 + 4 * 1 = 6.
    float inertiaAtCentre = data.I - data.mass * centreSq;
    float ratio = data.mass > 0.0f ? m_mass / data.mass : 1.0f;
    data.mass = m_mass;
    data.I = inertiaAtCentre * ratio + m_mass * centreSq;
    body->SetMassData(&data);
}

void Rigidbody2D::SyncToBody() {
    b2Body* body = m_handle.body;
    b2Vec2 v = body->GetLinearVelocity();
    // Noted ahead of the early return, so it is fresh for every step, moved or not.
    m_handle.stepStartVelocity = {v.x, v.y};
    const Transform& t = transform();
    uint64_t version = t.Version();
    if (version == m_handle.syncedVersion) return;
    // Moved by code: teleport, keeping the velocity.
    m_handle.syncedVersion = version;
    Vec3 p = t.Position();
    float angle = t.Rotation().ZDegrees() * kDegToRad;
    PhysicsWorld2D::Teleport(*body, p.XY(), angle);
    m_handle.syncedAngle = angle;
    // The write may have been a new scale.
    for (b2Fixture* f = body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();  // a remade fixture goes to the front of the list
        if (Collider2D* c = Collider2D::Of(f)) c->RefreshScale();
        f = next;
    }
}

void Rigidbody2D::SyncFromBody() {
    b2Body* body = m_handle.body;
    // Skipping these leaves syncedVersion alone too, so a later write by code still shows up as a
    // difference.
    if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) return;
    Transform& t = transform();
    b2Vec2 p = body->GetPosition();
    // The simulation has no depth, so the transform keeps its own z.
    t.SetPosition(Vec3(p.x, p.y, t.Position().z));
    float angle = body->GetAngle();
    // An exact comparison works because syncedAngle is a copy of the body's own value; a body that
    // did not turn keeps its rotation unwritten.
    if (angle != m_handle.syncedAngle) {
        // Bodies turn about z only.
        t.SetRotation(Quaternion::AngleAxis(angle / kDegToRad, {0, 0, 1}));
        m_handle.syncedAngle = angle;
    }
    // Read after both writes; otherwise the next SyncToBody would take them for a move by code and
    // teleport the body.
    m_handle.syncedVersion = t.Version();
}

}  // namespace engine
