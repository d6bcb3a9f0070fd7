/*
 * Stores local values and derives world values by climbing the parent chain, so moving a parent
 * rewrites nothing in its children. The world setters convert into the parent's space before
 * storing. Writes take a new stamp from the world, and Version combines the stamps along the
 * chain.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// The conjugate, which equals the inverse only for unit quaternions.
Quaternion Inverse(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, q.w};
}
Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
    // An axis scaled to zero yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

void Transform::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = q;
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    Touch();
}

Vec3 Transform::Position() const {
    if (!m_parent) return m_localPosition;
    return m_parent->transform().TransformPoint(m_localPosition);
}

void Transform::SetPosition(const Vec3& p) {
    m_localPosition = m_parent ? m_parent->transform().InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    if (!m_parent) return m_localRotation;
    return m_parent->transform().Rotation() * m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    m_localRotation = m_parent ? Inverse(m_parent->transform().Rotation()) * q : q;
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    if (!m_parent) return m_localScale;
    return m_parent->transform().LossyScale().Scale(m_localScale);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Position() + Rotation() * LossyScale().Scale(local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse order: with position x 10, scale 2 and no rotation, world x
    // 16 gives (16 - 10) / 2 = 3.
    return SafeDivide(Inverse(Rotation()) * (world - Position()), LossyScale());
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    Vec3 worldDelta = relativeTo == Space::Self ? Rotation() * delta : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::LookAt(const Vec3& worldPoint) {
    SetRotation(Quaternion::LookRotation(worldPoint - Position()));
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Read before the links change, because these values derive from the old parent.
    Vec3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (m_parent) {
        auto& siblings = m_parent->transform().m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), m_owner), siblings.end());
    }
    m_parent = parent;
    if (m_parent) m_parent->transform().m_children.push_back(m_owner);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of scale 4 becomes local 0.5.
        m_localScale =
            m_parent ? SafeDivide(worldScale, m_parent->transform().LossyScale()) : worldScale;
    }
    // Without worldPositionStays no setter has run, yet the world pose may differ under the new
    // parent.
    Touch();
    // Comes last because it can run callbacks, which then find the links and the pose settled.
    m_owner->OnParentChanged();
}

void Transform::Touch() {
    m_version = m_owner->GetWorld().NextTransformStamp();
}

uint64_t Transform::Version() const {
    uint64_t v = m_version;
    // Relies on growing stamps: own 5 and parent 9 give 9, and a later write here stamped 12 gives
    // 12.
    for (GameObject* p = m_parent; p; p = p->transform().m_parent)
        v = std::max(v, p->transform().m_version);
    return v;
}

}  // namespace engine
