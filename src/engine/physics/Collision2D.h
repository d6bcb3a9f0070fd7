#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class GameObject;
class Rigidbody2D;

// Where two shapes touch. The normal points from the other object toward the one receiving
// the callback: the direction the other pushes it.
struct ContactPoint2D {
    Vec2 point{};
    Vec2 normal{};
    float separation = 0.0f;  // negative while the shapes overlap
};

// What OnCollisionEnter2D tells one side about the other side of a new contact.
struct Collision2D {
    // The other side.
    GameObject& gameObject() const { return other->gameObject(); }
    Collider2D& collider() const { return *other; }
    Rigidbody2D* rigidbody() const { return otherBody; }
    // The receiving side's own collider.
    Collider2D& otherCollider() const { return *self; }

    int ContactCount() const { return contactCount; }
    const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }

    Collider2D* other = nullptr;
    Collider2D* self = nullptr;
    Rigidbody2D* otherBody = nullptr;
    // The other side's velocity minus the receiver's, at the contact, as they met.
    Vec2 relativeVelocity{};
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace engine
