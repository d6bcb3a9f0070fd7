#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc; its radius grows with the larger of the object's x and y scales.
class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : m_radius(radius) {}

    float Radius() const { return m_radius; }
    void SetRadius(float radius);

  private:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, Vec2 scale) const override;

    float m_radius = 0.5f;
};

}  // namespace engine
