#pragma once

#include <vector>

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
// pool of bullets filled once when the scene starts.
class ShooterController : public engine::Behaviour {
    ENGINE_COMPONENT(ShooterController)
  public:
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
    engine::Routine PopulateBulletPool();
    Bullet* GetDeactiveBullet(const std::vector<engine::Ref<Bullet>>& bulletPool);

    engine::Vec3 m_currentVelocity{};
    float m_smoothTime = 0.08f;
    float m_fireTimer = 1.1f;
    float m_fireInterval = 0.1f;
    int maximumPoolLenght = 100;
    int minimumPoolLenght = 15;
    int poolLenght = 0;
};

}  // namespace shooter
