#pragma once

namespace engine {

// Surface of a collider: how much it bounces and how much it grips. Colliders share a material
// by pointer, so one edit reaches every collider that uses it from the next step on.
class PhysicsMaterial2D {
  public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float bounciness, float friction)
        : m_bounciness(bounciness < 0.0f ? 0.0f : bounciness),
          m_friction(friction < 0.0f ? 0.0f : friction) {}

    // 0 keeps none of the closing speed, 1 all of it. Two surfaces bounce with the larger value.
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness) { m_bounciness = bounciness < 0.0f ? 0.0f : bounciness; }
    // Two surfaces grip with the geometric mean of their frictions.
    float Friction() const { return m_friction; }
    void SetFriction(float friction) { m_friction = friction < 0.0f ? 0.0f : friction; }

  private:
    float m_bounciness = kDefaultBounciness;
    float m_friction = kDefaultFriction;
};

}  // namespace engine
