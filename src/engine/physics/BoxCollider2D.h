#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle, axis-aligned with its object, scaled by the object's scale on each axis.
class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : m_size(size) {}

    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);

  private:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;

    Vec2 m_size{1.0f, 1.0f};
};

}  // namespace engine
