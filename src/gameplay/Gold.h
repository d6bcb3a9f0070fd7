#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace gameplay {

// A coin: bursts out of a broken block, falls and bounces. The shooter collects it; uncollected
// it fades out after a few seconds. Coins are a pool's, made when the scene starts: each
// activation is a new coin's life (its tint for its value, its timer from zero), and a coin that
// is collected or has faded out switches off, free for the next block that breaks.
class Gold : public engine::Behaviour {
    ENGINE_COMPONENT(Gold)
  public:
    // The gold it is worth when collected.
    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    // Its place among the coins of its level, in the order the level hid them in its blocks
    // (the bot reads the field's coins in this order).
    int LevelOrder() const { return m_levelOrder; }
    void SetLevelOrder(int order) { m_levelOrder = order; }
    // Its place in the game controller's list of the coins let out this level (-1: none yet).
    int ReleaseIndex() const { return m_releaseIndex; }
    void SetReleaseIndex(int index) { m_releaseIndex = index; }
    engine::Rigidbody2D* GoldBody() const;
    // Fading out (timed out, or the level over).
    bool IsFading() const { return static_cast<bool>(c_fadeOutTimer); }

    // Stops the coin's routines and fades it out; then it switches off.
    void FadeOut();

    void OnEnable() override;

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
    engine::Routine CFadeOut();

    int m_value = 0;
    int m_levelOrder = 0;
    int m_releaseIndex = -1;
    engine::RoutineHandle c_selfDestroyTimer;
    engine::RoutineHandle c_fadeOutTimer;
};

}  // namespace gameplay
