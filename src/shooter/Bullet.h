#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace shooter {

// One pooled shot: switched on when fired, off when it hits a block or leaves the field.
class Bullet : public engine::Behaviour {
    ENGINE_COMPONENT(Bullet)
  public:
    // The force (newtons, applied over one physics step) that launches a bullet upwards.
    static constexpr float kLaunchForce = 1.5f;

    // The points it takes off the block it hits.
    float BulletPower() const { return m_bulletPower; }
    void SetBulletPower(float power) { m_bulletPower = power; }
    engine::SpriteRenderer* BulletRenderer() const;
    // In flight (a pooled bullet that is not is free to fire).
    bool IsActive() const { return m_isActive; }

    // Switches the bullet on with `firePower` and launches it upwards from where it stands.
    void FireBullet(float firePower);
    void ActivateBullet();
    // Back to the pool: switched off, no longer in flight. Nothing is destroyed.
    void Destroy();

    // A block takes the hit (points, score, wobble, sparks; a vibration if it is on) and the
    // bullet goes back to the pool; so it does at the strip above the field.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Scene-configured.
    float m_bulletPower = 1.0f;
    engine::Ref<engine::SpriteRenderer> m_bulletRenderer;
    engine::Ref<engine::Rigidbody2D> m_bulletBody;
    engine::Ref<engine::Collider2D> m_bulletCollider;
    engine::Ref<engine::ParticleSystem> m_bulletHitEffect;
    bool m_isActive = false;
};

}  // namespace shooter
