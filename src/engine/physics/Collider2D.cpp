/*
 * Keeps one Box2D fixture in step with the collider's settings. Enabling leads to Attach, which
 * puts the fixture on the Rigidbody2D's body if that wants one, or else on a static body of its
 * own that the world lists. Setters store their value first, then adjust the live fixture or have
 * Rebuild replace it; with no fixture, the value waits for Build. Detach undoes whichever way was
 * taken, from what m_handle recorded.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}  // namespace

Collider2D::~Collider2D() {
    // No GetComponent here: the object may be tearing down its component list around us.
    Detach();
}

Collider2D* Collider2D::Of(b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer) : nullptr;
}

// The world's contact filter decides which layers touch, so Box2D's own category bits are free
// to carry the layer; 16 bits hold every layer there is.
static_assert(Collider2D::kLayerCount <= 0x10000);

b2Filter Collider2D::LayerFilter() const {
    b2Filter filter;
    // The layer's number itself, not a bit for it: layer 5 is stored as 5, not as 1 << 5.
    filter.categoryBits = static_cast<uint16>(m_layer);
    return filter;
}

void Collider2D::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (m_handle.fixture) m_handle.fixture->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    Rebuild();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    m_material = std::move(material);
    // Contacts read the material before every solve; the fixture keeps a copy for new ones.
    if (m_handle.fixture) {
        m_handle.fixture->SetRestitution(Bounciness());
        m_handle.fixture->SetFriction(Friction());
    }
}

float Collider2D::Bounciness() const {
    return m_material ? m_material->Bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

float Collider2D::Friction() const {
    return m_material ? m_material->Friction() : PhysicsMaterial2D::kDefaultFriction;
}

void Collider2D::SetDensity(float density) {
    m_density = density < 0.0f ? 0.0f : density;
    Rebuild();
}

void Collider2D::SetLayer(int layer) {
    // Out-of-range layers are clamped: -1 becomes 0 and 40 becomes 31.
    if (layer < 0) layer = 0;
    if (layer >= kLayerCount) layer = kLayerCount - 1;
    m_layer = layer;
    if (m_handle.fixture) m_handle.fixture->SetFilterData(LayerFilter());
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return m_handle.fixture ? Rigidbody2D::Of(m_handle.fixture->GetBody()) : nullptr;
}

void Collider2D::OnEnable() {
    m_handle.wanted = true;
    Attach();
}

void Collider2D::OnDisable() {
    // Reset does not touch this flag, so it tells a disabled collider from an enabled one that has
    // lost its fixture.
    m_handle.wanted = false;
    Detach();
}

Vec2 Collider2D::Scale() const {
    return transform().LossyScale().XY();
}

b2Fixture* Collider2D::Build(b2Body& body) {
    b2FixtureDef def;
    def.density = m_density;
    def.isSensor = m_isTrigger;
    def.friction = Friction();
    def.restitution = Bounciness();
    // Read through m_handle.world, so Attach must set that before it calls Build.
    def.restitutionThreshold = m_handle.world->VelocityThreshold();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = LayerFilter();
    // Kept so that RefreshScale can tell when the shape no longer fits the object.
    m_handle.builtScale = Scale();
    return CreateFixture(body, def, m_handle.builtScale);
}

void Collider2D::Attach() {
    if (m_handle.fixture) return;
    PhysicsWorld2D* world = PhysicsWorld2D::Of(GetWorld());
    if (!world) return;
    Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
    if (rb && rb->WantsBody()) {
        // The Rigidbody2D may not have had its OnEnable yet: its body comes now, and picks up
        // this collider among the object's others.
        b2Body* body = rb->EnsureBody();
        // Going on with a fixture already made by EnsureBody would put a second one on the body.
        if (m_handle.fixture || !body) return;
        m_handle.world = world;
        m_handle.fixture = Build(*body);
        // Box2D can recompute a body's mass when a fixture is added, so the body's own mass
        // settings go on afterwards.
        rb->ApplyMass();
        return;
    }
    const Transform& t = transform();
    Vec3 p = t.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t.Rotation().ZDegrees() * kDegToRad;
    m_handle.world = world;
    m_handle.ownBody = world->Box2D().CreateBody(&def);
    // The body starts at the transform's current pose, so the first sync does nothing unless the
    // transform has changed since.
    m_handle.syncedVersion = t.Version();
    m_handle.fixture = Build(*m_handle.ownBody);
    world->AddStandalone(*this);
}

void Collider2D::Detach() {
    if (!m_handle.fixture) return;
    PhysicsWorld2D* world = m_handle.world;
    if (m_handle.ownBody) {
        // Leaves the list while m_handle still holds its index; Reset clears that. Destroying the
        // body then frees the fixture with it.
        world->RemoveStandalone(*this);
        world->Box2D().DestroyBody(m_handle.ownBody);
    } else {
        b2Body* body = m_handle.fixture->GetBody();
        body->DestroyFixture(m_handle.fixture);
        if (Rigidbody2D* rb = Rigidbody2D::Of(body)) rb->ApplyMass();
    }
    m_handle.Reset();
}

void Collider2D::Rebuild() {
    if (!m_handle.fixture) return;
    b2Body* body = m_handle.fixture->GetBody();
    // This ends the fixture's contacts too, so shapes that still touch begin a new contact with
    // the replacement.
    body->DestroyFixture(m_handle.fixture);
    m_handle.fixture = Build(*body);
    if (Rigidbody2D* rb = Rigidbody2D::Of(body)) rb->ApplyMass();
}

void Collider2D::RefreshScale() {
    // Compared exactly, so any change of scale, however small, makes the fixture again.
    if (!(Scale() == m_handle.builtScale)) Rebuild();
}

void Collider2D::SyncStandaloneBody() {
    const Transform& t = transform();
    uint64_t version = t.Version();
    // An unmoved transform costs one comparison and leaves the body alone.
    if (version == m_handle.syncedVersion) return;
    m_handle.syncedVersion = version;
    Vec3 p = t.Position();
    PhysicsWorld2D::Teleport(*m_handle.ownBody, p.XY(), t.Rotation().ZDegrees() * kDegToRad);
    // A new version may come from a change of scale as well as of position or rotation, and
    // teleporting does not resize the shape.
    RefreshScale();
}

}  // namespace engine
