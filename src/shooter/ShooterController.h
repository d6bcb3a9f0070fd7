#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace core {
class GameManager;
}
namespace gameplay {
class GameController;
}

namespace shooter {

class Bullet;
class Shooter;

// Turns the finger (or the held mouse button) into the shooter's movement and volleys, from a
// pool of bullets filled when the scene starts (and topped up when a bought fire speed needs more).
class ShooterController : public engine::Behaviour {
    ENGINE_COMPONENT(ShooterController)
  public:
    // The cannon closes on the finger's x with a critically damped follow of this smooth time.
    static constexpr float kSmoothTime = 0.08f;
    // Where a lifted finger leaves the fire timer: past any interval (at most 1 s, at a fire
    // speed of 1 or more), so the next press fires at once.
    static constexpr float kRestingFireTimer = 1.1f;
    // The pool's bounds. The names keep the spelling of the game's own fields.
    static constexpr int minimumPoolLenght = 15;
    static constexpr int maximumPoolLenght = 100;

    Shooter* ActiveShooter() const;
    void ResetShooter();
    void DestroyAllBullets();

    const std::vector<engine::Ref<Bullet>>& BulletPool() const { return m_bulletPool; }
    int PoolLength() const { return poolLenght; }
    float FireTimer() const { return m_fireTimer; }
    float FireInterval() const { return m_fireInterval; }
    static int PoolLengthFor(int fireSpeed);
    // Brings the fire interval and the bullet pool up to the shooter's fire speed, so a fire speed
    // bought on the main screen fires at its full rate at once. The pool never shrinks.
    void FitToFireSpeed();

    void Start() override;
    void Update() override;

    // Scene-configured.
    engine::Ref<Shooter> m_shooter;
    engine::Ref<core::GameManager> m_gameManager;
    std::vector<engine::Ref<Bullet>> m_bulletPool;
    engine::Ref<gameplay::GameController> m_gameController;

  private:
    void MoveShooter();
    void FollowPointer(engine::Vec2 screen);
    bool FireWhenDue(bool touching);
    void RestTimerOnRelease(bool touching);
    engine::Routine PopulateBulletPool();
    void AddPooledBullet(Shooter& shooter, Bullet& bulletTemplate);
    Bullet* GetDeactiveBullet(const std::vector<engine::Ref<Bullet>>& bulletPool);

    engine::Vec3 m_currentVelocity{};
    float m_fireTimer = kRestingFireTimer;
    float m_fireInterval = 0.1f;
    int poolLenght = 0;
};

}  // namespace shooter
