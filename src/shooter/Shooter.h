#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
namespace core {
class GameManager;
}
namespace audio {
class AudioManager;
}
namespace gameplay {
class GameController;
}

namespace shooter {

class Bullet;

// The player's cannon: its fire speed and power, its look, three cannon tips, and what happens
// when something touches it (a block loses the level, a coin is collected).
class Shooter : public engine::Behaviour {
    ENGINE_COMPONENT(Shooter)
  public:
    enum class Cannon { Left = 0, Middle = 1, Right = 2 };

    // The points each bullet takes off a block.
    float Power() const { return m_shooterPower; }
    void SetPower(float power) { m_shooterPower = power; }
    // Volleys a second.
    int FireSpeed() const { return m_shooterFireSpeed; }
    void SetFireSpeed(int speed) { m_shooterFireSpeed = speed; }
    // The cannon's body picture; setting it shows it at once.
    const engine::Sprite& Style() const { return m_shooterStyle; }
    void SetStyle(const engine::Sprite& sprite);
    // The bullets' picture; setting it shows it on the bullet template at once.
    const engine::Sprite& BulletStyle() const { return m_shooterBulletStyle; }
    void SetBulletStyle(const engine::Sprite& sprite);
    // The bullet template the pool is copied from (null when none is set).
    Bullet* BulletObj() const;
    void SetBulletObj(Bullet* bullet);
    // Where each barrel's bullets leave, in world units (the origin when the tip is not set).
    engine::Vec3 LeftCannonTipPosition() const;
    engine::Vec3 MiddleCannonTipPosition() const;
    engine::Vec3 RightCannonTipPosition() const;
    void SetShooterGameController(gameplay::GameController* controller);
    // Under the force field: blocks pass through it.
    bool IsUntouchable() const { return static_cast<bool>(c_deactiveCollider); }

    // Fires `bullet` from `cannon`'s tip with `firePower`, in the shooter's bullet picture, and
    // plays the shot.
    void Fire(Bullet& bullet, float firePower, Cannon cannon);
    // Stops the cannon and puts it back where the scene placed it, on the shooter's line.
    void ResetShooter();
    // Stops the cannon where it is.
    void ResetShooterSpeed();
    // The force field for `time` seconds of game time: the collider off and the field shown.
    // A call while one is up does nothing.
    void DeactiveColliderForAmountOfTime(float time);

    void Awake() override;
    // A block loses the level; a coin is collected (its gold to the level and the profile).
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Scene-configured.
    float m_shooterPower = 1.0f;
    int m_shooterFireSpeed = 10;
    engine::Sprite m_shooterStyle;
    engine::Sprite m_shooterBulletStyle;
    engine::Ref<Bullet> m_bullet;
    engine::Ref<engine::GameObject> m_leftCannonTip;
    engine::Ref<engine::GameObject> m_middleCannonTip;
    engine::Ref<engine::GameObject> m_rightCannonTip;
    engine::Ref<gameplay::GameController> m_gameController;
    engine::Ref<engine::Rigidbody2D> m_thisBody;
    engine::Ref<engine::SpriteRenderer> m_shooterRenderer;
    engine::Ref<engine::BoxCollider2D> m_collider;
    engine::Ref<engine::GameObject> m_forceField;
    engine::Ref<engine::Animator> m_gemGainFXTemplate;
    std::vector<engine::Ref<engine::Animator>> m_gemGainFXPool;
    engine::Vec3 m_refVel{};

  private:
    static constexpr float kForceFieldWarning = 1.0f;  // seconds of blinking before it goes
    static constexpr float kForceFieldBlink = 0.125f;  // seconds shown, then hidden, in turn
    engine::Routine CDeactiveBoxColliderFor(float time);
    engine::Animator* GetNonPlayingGemGainFX();

    engine::RoutineHandle c_deactiveCollider;
    engine::Vec3 m_startPosition{};
    engine::Ref<core::GameManager> m_gameManager;
    engine::Ref<audio::AudioManager> m_audioManager;
};

}  // namespace shooter
