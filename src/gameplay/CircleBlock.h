#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
class PhysicsMaterial2D;
class Rigidbody2D;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
namespace audio {
class AudioManager;
}

namespace gameplay {

class GameController;

// One numbered round block: takes hits, shows its points, explodes at zero and splits into two
// smaller sub-blocks hidden inside it.
class CircleBlock : public engine::Behaviour {
    ENGINE_COMPONENT(CircleBlock)
  public:
    enum class BlockType { Breakable = 0, Solid = 1 };
    enum class Size { Small = 0, Medium = 1, Big = 2, Huge = 3 };
    // A block slides in from the edge at this speed (units per second), then drops with a push
    // inwards of this impulse.
    static constexpr float kEntrySpeed = 2.0f;
    static constexpr float kDropImpulse = 1.0f;

    BlockType Block_Type() const { return m_blockType; }
    Size BlockSize() const { return m_size; }
    // The two smaller blocks hidden inside (none for a small block).
    const std::vector<engine::Ref<CircleBlock>>& SubBlocks() const { return m_subBlocks; }
    // The points the block started the level with; its sub-blocks get 0.8 of them, rounded up.
    float BasePoint() const { return m_basePoint; }
    void SetBasePointValue(float point) { m_basePoint = point; }
    engine::Collider2D* Collider() const;
    // The controller that counts this block's destruction and score (null outside a level).
    GameController* SceneGameController() const;
    void SetSceneGameController(GameController* controller);
    // The block's physics layer.
    int LayerID() const { return m_layerID; }
    void SetLayerID(int id) { m_layerID = id; }
    // The points left. Setting them updates the label (whole points, rounded up) and the tint,
    // and at zero or below destroys the block once: it explodes, counts, releases its sub-blocks
    // and coins, and switches off.
    float CurrentPoint() const { return m_currentPoint; }
    void SetCurrentPointValue(float point);
    // The height in units it bounces back to off the floor.
    float BounceHeight() const { return m_bounceHeight; }
    void SetBounceHeight(float height) { m_bounceHeight = height; }
    // Which edge it came in from.
    bool IsLeftBlock() const { return m_isLeftBlock; }
    void SetIsLeftBlock(bool left) { m_isLeftBlock = left; }
    bool IsDestroyed() const { return m_isDestroyed; }
    // Still sliding in along the top before its drop.
    bool IsEntering() const { return static_cast<bool>(c_startEntryAnimation); }
    // The coins hidden inside, let out when it breaks: how many, what each is worth (all the
    // same), and the first one's place among the level's coins (the others follow it).
    int HiddenGoldCount() const { return m_hiddenGoldCount; }
    int HiddenGoldValue() const { return m_hiddenGoldValue; }
    int FirstGoldOrder() const { return m_firstGoldOrder; }
    // The x, in world units, where it drops when it comes in from the left or the right: inside
    // the field's edge by its size, so all of it is on screen.
    float LeftDropPoint() const { return m_leftDropPoint; }
    float RightDropPoint() const { return m_rightDropPoint; }

    // A bullet's hit: takes `hitAmount` points off (see SetCurrentPointValue) and adds its whole
    // part to the level's score.
    void Hit(float hitAmount);
    // The hit wobble, unless one is already pending.
    void PlayHitAnimation();
    // Sparks at `hitPoint` (world units) from a free hit effect, if any is free, and the hit
    // sound either way.
    void PlayHitEffect(const engine::Vec3& hitPoint);
    // Sets the base points and the current points to `point`.
    void SetBasePoint(float point);
    void SetCurrentPoint(float point);
    // Hides `count` coins worth `value` each inside the block, the first of them `firstOrder`-th
    // among the level's coins. The coins themselves come from the game controller's pool when
    // the block breaks: a late level hides well over a thousand, and an object for each, made
    // at the level's start and kept to its end, was most of a long run's growing memory.
    void HideGold(int count, int value, int firstOrder);
    // Destroys the block's object at the end of the frame, without counting it.
    void KillBlock();
    // Slides the block in along the top from the left or right edge at kEntrySpeed, then drops
    // it at its drop point with a push inwards.
    void StartEntryToGameAreaAnimation(bool isFromLeft);

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Scene-configured (the block template): its sound, label, picture, collider, body,
    // animator and explosion, the normal and the bouncy material it switches between, and its
    // physics layer.
    engine::Ref<audio::AudioManager> m_audioManager;
    engine::Ref<engine::TextMesh> m_pointText;
    BlockType m_blockType = BlockType::Breakable;
    Size m_size = Size::Small;
    std::vector<engine::Ref<CircleBlock>> m_subBlocks;
    engine::Ref<engine::SpriteRenderer> m_blockRenderer;
    engine::Ref<engine::Collider2D> m_blockCollider;
    std::shared_ptr<engine::PhysicsMaterial2D> m_defaultPhysicsMaterial;
    std::shared_ptr<engine::PhysicsMaterial2D> m_bouncyPhysicsMaterial;
    engine::Ref<engine::Rigidbody2D> m_blockBody;
    engine::Ref<engine::Animator> m_spriteAnimator;
    engine::Ref<engine::ParticleSystem> m_explosionEffect;
    engine::Color m_explosionColor{1, 1, 1, 1};
    int m_layerID = 0;

  private:
    void DestroyBlock();
    void Explode();
    void CountDestruction(GameController* controller);
    void ReleaseSubBlocks(GameController* controller);
    void ReleaseCoins(GameController* controller);
    void ShowProgress(GameController* controller);
    void ActivateBlock(bool isFromLeft);
    engine::Routine CStartEntryToGameAreaAnimation(bool isFromLeft);

    float m_basePoint = 0.0f;
    engine::Ref<GameController> m_gameController;
    int m_hiddenGoldCount = 0;
    int m_hiddenGoldValue = 0;
    int m_firstGoldOrder = 0;
    float m_currentPoint = 0.0f;
    float m_bounceHeight = 0.0f;
    float m_leftDropPoint = 0.0f;
    float m_rightDropPoint = 0.0f;
    bool m_isDestroyed = false;
    engine::RoutineHandle c_startEntryAnimation;
    bool m_isLeftBlock = false;
};

}  // namespace gameplay
