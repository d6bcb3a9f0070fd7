#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace gameplay {

// A coin: hidden in a block until the block breaks, then bursts out, falls and bounces. The
// shooter collects it; uncollected it fades out after a few seconds.
class Gold : public engine::Behaviour {
    ENGINE_COMPONENT(Gold)
  public:
    // The gold it is worth when collected.
    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    engine::Rigidbody2D* GoldBody() const;
    // Fading out (collected, timed out, or the level over).
    bool IsFading() const { return static_cast<bool>(c_fadeOutTimer); }

    // Stops the coin's routines and fades it out, then destroys it.
    void Destroy();

    void Awake() override;

    // Scene-configured; m_selfDestroyTimer in seconds of game time.
    engine::Ref<engine::SpriteRenderer> m_image;
    // The untinted light over the tinted gem; its alpha follows the gem's, so the whole coin
    // fades together. Optional.
    engine::Ref<engine::SpriteRenderer> m_glint;
    engine::Ref<engine::Rigidbody2D> m_body;
    engine::Ref<engine::BoxCollider2D> m_collider;
    float m_selfDestroyTimer = 5.0f;

  private:
    engine::Routine CStartSelfDestroyTimer();
    engine::Routine CFadeOut(bool destroyAfterFadeOut);

    int m_value = 0;
    engine::RoutineHandle c_selfDestroyTimer;
    engine::RoutineHandle c_fadeOutTimer;
};

}  // namespace gameplay
