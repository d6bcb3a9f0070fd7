/*
 * Replays the wall's one spark effect when an object with the block tag collides with it, first
 * moving the effect to the first contact point.
 */
#include "gameplay/GameBoundary.h"

#include "engine/physics/Collision2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Tags.h"

namespace gameplay {

void GameBoundary::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject().CompareTag(tags::kBlock)) return;
    if (engine::ParticleSystem* effect = m_wallHitEffect.Get()) {
        // The sparks fly from where the block touched the wall.
        if (collision.ContactCount() > 0) {
            engine::Vec2 p = collision.GetContact(0).point;
            // The effect keeps its own z, so its depth stays put; with no contact reported it
            // plays where it already is.
            effect->transform().SetPosition({p.x, p.y, effect->transform().Position().z});
        }
        if (!effect->gameObject().ActiveSelf()) effect->gameObject().SetActive(true);
        effect->Play();
    }
}

}  // namespace gameplay
