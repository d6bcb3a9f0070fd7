#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace gameplay {

// A wall or the floor: sparks where a block hits it.
class GameBoundary : public engine::Behaviour {
    ENGINE_COMPONENT(GameBoundary)
  public:
    // A block's hit plays the wall's sparks at the contact; anything else, nothing.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Scene-configured.
    engine::Ref<engine::Collider2D> m_collider;
    engine::Ref<engine::ParticleSystem> m_wallHitEffect;
};

}  // namespace gameplay
