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
    static constexpr float kLaunchForce = 1.5f;

    float BulletPower() const { return m_bulletPower; }
    void SetBulletPower(float power) { m_bulletPower = power; }
    engine::SpriteRenderer* BulletRenderer() const;
    bool IsActive() const { return m_isActive; }

    void FireBullet(float firePower);
    void ActivateBullet();
    void Destroy();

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
