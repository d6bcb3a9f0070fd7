#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent. World values are
// derived on demand: hierarchies in this game are shallow.
class Transform {
  public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s);

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quaternion& q);

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    // Turns the forward (+z) axis toward a world point.
    void LookAt(const Vec3& worldPoint);

    GameObject* Parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the object keeps its world position and rotation.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int i) const { return m_children[static_cast<size_t>(i)]; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Changes whenever this transform or one of its parents is written (a stamp of its world, so it
    // never repeats there): the physics layer compares it to know whether a body must be
    // teleported.
    uint64_t Version() const;

  private:
    friend class GameObject;
    friend class World;
    void Touch();

    GameObject* m_owner;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Vec3 m_localPosition{};
    Quaternion m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_version = 1;
};

}  // namespace engine
