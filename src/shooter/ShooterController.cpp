#include "shooter/ShooterController.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"
#include "progression/UnlockableManager.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterLook.h"

namespace shooter {

using Cannon = Shooter::Cannon;

Shooter* ShooterController::ActiveShooter() const {
    return m_shooter.Get();
}

void ShooterController::ResetShooter() {
    if (Shooter* s = m_shooter.Get()) s->ResetShooter();
}

void ShooterController::DestroyAllBullets() {
    for (auto& bullet : m_bulletPool)
        if (bullet && bullet->IsActive()) bullet->Destroy();
}

int ShooterController::PoolLengthFor(int fs) {
    if (fs < 15) return 15;
    if (fs < 100) return static_cast<int>(std::floor(static_cast<float>(fs) * 1.2f));
    return 100;
}

void ShooterController::Start() {
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    Shooter& shooter = *m_shooter;
    m_gameManager->SetActiveShooter(&shooter);
    core::Player& profile = m_gameManager->PlayerProfile();
    shooter.SetFireSpeed(profile.FireSpeed());
    shooter.SetPower(profile.BulletPower());
    if (auto* catalog = progression::UnlockableManager::Instance()) {
        const progression::ShooterItem* look =
            catalog->GetUnlockableShooterByID(profile.SelectedShooterID());
        if (!look) {
            // A save from another version, or edited by hand: play with the first look and keep
            // the player's choice as it is.
            engine::Log::Warning("The selected shooter " +
                                 std::to_string(profile.SelectedShooterID()) +
                                 " is not in the catalog; the shooter 0 is used instead.");
            look = catalog->GetUnlockableShooterByID(0);
        }
        if (look)
            ApplyShooterLook(shooter, look->ShooterStyle(), look->ShooterBulletStyle(),
                             look->CannonTips());
    }
    shooter.SetShooterGameController(m_gameController.Get());
    m_fireInterval = 1.0f / static_cast<float>(shooter.FireSpeed());
    poolLenght = PoolLengthFor(shooter.FireSpeed());
    StartCoroutine(PopulateBulletPool());
}

engine::Routine ShooterController::PopulateBulletPool() {
    Shooter& shooter = *m_shooter;
    m_bulletPool.reserve(static_cast<size_t>(poolLenght));
    for (int i = 0; i < poolLenght; ++i) {
        Bullet* tmpl = shooter.BulletObj();
        if (!tmpl) break;
        engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), {-10, -10, 0});
        Bullet* bullet = copy->GetComponent<Bullet>();
        bullet->SetBulletPower(shooter.Power());
        if (engine::SpriteRenderer* renderer = bullet->BulletRenderer())
            renderer->SetSprite(shooter.BulletStyle());
        m_bulletPool.emplace_back(bullet);
    }
    co_await engine::WaitForEndOfFrame{};
}

void ShooterController::FitToFireSpeed() {
    Shooter* shooter = m_shooter.Get();
    if (!shooter || shooter->FireSpeed() <= 0) return;
    m_fireInterval = 1.0f / static_cast<float>(shooter->FireSpeed());
    const int wanted = PoolLengthFor(shooter->FireSpeed());
    if (wanted <= poolLenght) return;
    poolLenght = wanted;
    // Only bullets already made are topped up: a pool still being filled at start reads the
    // new length itself.
    if (m_bulletPool.empty()) return;
    Bullet* tmpl = shooter->BulletObj();
    if (!tmpl) return;
    m_bulletPool.reserve(static_cast<size_t>(poolLenght));
    while (static_cast<int>(m_bulletPool.size()) < poolLenght) {
        engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), {-10, -10, 0});
        Bullet* bullet = copy->GetComponent<Bullet>();
        bullet->SetBulletPower(shooter->Power());
        if (engine::SpriteRenderer* renderer = bullet->BulletRenderer())
            renderer->SetSprite(shooter->BulletStyle());
        m_bulletPool.emplace_back(bullet);
    }
}

void ShooterController::Update() {
    if (m_gameController &&
        m_gameController->CurrentGameState() == gameplay::GameController::GameState::Playing)
        MoveShooter();
}

Bullet* ShooterController::GetDeactiveBullet(const std::vector<engine::Ref<Bullet>>& bulletPool) {
    for (const auto& bullet : bulletPool)
        if (bullet && !bullet->IsActive()) return bullet.Get();
    return nullptr;
}

void ShooterController::MoveShooter() {
    Shooter& shooter = *m_shooter;
    const bool touching = engine::Input::TouchCount() > 0;
    const bool mouse = !touching && engine::Input::GetMouseButton(0);
    if (touching || mouse) {
        engine::Vec2 screen =
            touching ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
        engine::Camera* camera = engine::Camera::Main(GetWorld());
        float x = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x : 0.0f;
        engine::Vec3 current = shooter.transform().Position();
        engine::Vec3 target{x, current.y, current.z};
        shooter.transform().SetPosition(
            engine::Mathf::SmoothDamp(current, target, m_currentVelocity, m_smoothTime,
                                      engine::Mathf::Infinity, engine::Time::DeltaTime()));

        const float interval = 1.0f / static_cast<float>(shooter.FireSpeed());
        if (m_fireTimer < interval) {
            m_fireTimer += engine::Time::DeltaTime();
        } else {
            const int fs = shooter.FireSpeed();
            Cannon volley[3];
            int shots;
            if (fs < 35) {
                volley[0] = Cannon::Middle;
                shots = 1;
            } else if (fs < 70) {
                volley[0] = Cannon::Left;
                volley[1] = Cannon::Right;
                shots = 2;
            } else {
                volley[0] = Cannon::Left;
                volley[1] = Cannon::Middle;
                volley[2] = Cannon::Right;
                shots = 3;
            }
            if (touching) m_fireTimer = 0.0f;
            for (int i = 0; i < shots; ++i) {
                Bullet* bullet = GetDeactiveBullet(m_bulletPool);
                // Out of free bullets: the rest of this frame's step is skipped.
                if (!bullet) return;
                shooter.Fire(*bullet, shooter.Power(), volley[i]);
            }
            if (!touching) m_fireTimer = -static_cast<float>(shots - 1) * m_fireInterval;
        }
    }
    if (touching) {
        if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) m_fireTimer = 1.1f;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_fireTimer = 1.1f;
    }
}

}  // namespace shooter
