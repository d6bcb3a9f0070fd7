/*
 * Applies a look in order: sprites, barrel tips, then bullets already pooled;
 * ShooterController::Start calls it before filling the pool, whose new bullets take their picture
 * from BulletStyle instead.
 */
#include "shooter/ShooterLook.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"

namespace shooter {

void ApplyShooterLook(Shooter& shooter, const engine::Sprite& body, const engine::Sprite& bullet,
                      const std::array<engine::Vec2, 3>& tips) {
    shooter.SetStyle(body);
    shooter.SetBulletStyle(bullet);
    bool placed = false;
    // One non-zero coordinate places all three: with tips (0, 0), (0, 0.5), (0, 0), the outer two
    // go to their local origin.
    for (const engine::Vec2& tip : tips)
        placed = placed || tip.x != 0.0f || tip.y != 0.0f;
    if (placed) {
        engine::Ref<engine::GameObject>* objects[] = {
            &shooter.m_leftCannonTip, &shooter.m_middleCannonTip, &shooter.m_rightCannonTip};
        for (size_t i = 0; i < 3; ++i)
            if (engine::GameObject* o = objects[i]->Get())
                o->transform().SetLocalPosition({tips[i].x, tips[i].y, 0});
    }
    if (auto* controller = shooter.FindObjectOfType<ShooterController>()) {
        // The pool serves the controller's own shooter, so dressing another one leaves these
        // bullets' picture as it is.
        if (controller->ActiveShooter() != &shooter) return;
        for (const auto& pooled : controller->BulletPool())
            if (pooled)
                if (engine::SpriteRenderer* renderer = pooled->BulletRenderer())
                    renderer->SetSprite(bullet);
    }
}

}  // namespace shooter
