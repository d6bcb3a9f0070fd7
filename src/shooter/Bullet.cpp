/*
 * Takes a pooled bullet from launch to its return, switching its object on and off instead of
 * creating and deleting it. FireBullet stores the power, which OnTriggerEnter2D later passes to
 * the block it meets. The object's active state and m_isActive change together in ActivateBullet
 * and Destroy.
 */
#include "shooter/Bullet.h"

#include "audio/AndroidVibrator.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Tags.h"

namespace shooter {

engine::SpriteRenderer* Bullet::BulletRenderer() const {
    return m_bulletRenderer.Get();
}

void Bullet::FireBullet(float firePower) {
    m_bulletPower = firePower;
    // Switched on before the push, so the force goes to a body whose object is active.
    ActivateBullet();
    if (engine::Rigidbody2D* body = m_bulletBody.Get())
        body->AddForce({0.0f, kLaunchForce}, engine::ForceMode2D::Force);
}

void Bullet::ActivateBullet() {
    gameObject().SetActive(true);
    m_isActive = true;
}

void Bullet::Destroy() {
    gameObject().SetActive(false);
    m_isActive = false;
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& target = other.gameObject();
    // Blocks are known by tag, the strip above the field by name. A block retagged below no longer
    // matches, so later bullets fly on through it.
    if (target.CompareTag(gameplay::tags::kBlock)) {
        gameplay::CircleBlock* block = target.GetComponent<gameplay::CircleBlock>();
        if (block) {
            // A block found already at zero (its destruction is under way) is tagged so and
            // still takes the hit: kept as the game has it.
            if (block->CurrentPoint() <= 0.0f) target.SetTag(gameplay::tags::kDestroyedBlock);
            block->Hit(m_bulletPower);
            block->PlayHitAnimation();
            block->PlayHitEffect(transform().Position());
        }
        if (core::GameManager::Instance()->IsVibrationOn())
            audio::AndroidVibrator::Vibrate(GetWorld(), 50);
        Destroy();
    } else if (target.Name() == gameplay::tags::kBulletDestroyer) {
        Destroy();
    }
}

}  // namespace shooter
