#include "shooter/ShooterController.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"
#include "progression/UnlockableManager.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterLook.h"

namespace shooter {

using Cannon = Shooter::Cannon;

namespace {

// The cannons a volley fires from, in order: one below a fire speed of 35, two below 70, three
// from then on.
struct Volley {
    Cannon cannons[3];
    int shots;
};

Volley VolleyFor(int fireSpeed) {
    if (fireSpeed < 35) return {{Cannon::Middle}, 1};
    if (fireSpeed < 70) return {{Cannon::Left, Cannon::Right}, 2};
    return {{Cannon::Left, Cannon::Middle, Cannon::Right}, 3};
}

}  // namespace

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
    // Kept as the game has it: just under the maximum fire speed the pool is longer than its
    // maximum (118 bullets at 99), and from the maximum on it falls back to it.
    if (fs < minimumPoolLenght) return minimumPoolLenght;
    if (fs < maximumPoolLenght) return static_cast<int>(std::floor(static_cast<float>(fs) * 1.2f));
    return maximumPoolLenght;
}

int ShooterController::LargestPoolLength() {
    // Past the maximum every speed gets the maximum, so the speeds below it are all there is.
    int longest = maximumPoolLenght;
    for (int fs = 1; fs < maximumPoolLenght; ++fs)
        longest = std::max(longest, PoolLengthFor(fs));
    return longest;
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

// Every bullet the fastest gun needs is made here, before the first level: made at the level
// start after an upgrade instead, each would stay for good among that level's short-lived blocks
// and coins, and a long run's memory would grow with every fire speed bought.
engine::Routine ShooterController::PopulateBulletPool() {
    Shooter& shooter = *m_shooter;
    const int count = LargestPoolLength();
    m_bulletPool.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Bullet* tmpl = shooter.BulletObj();
        if (!tmpl) break;
        AddPooledBullet(shooter, *tmpl);
    }
    co_await engine::WaitForEndOfFrame{};
}

// A free bullet, off the field, with the shooter's power and bullet picture.
void ShooterController::AddPooledBullet(Shooter& shooter, Bullet& bulletTemplate) {
    engine::GameObject* copy = engine::Instantiate(bulletTemplate.gameObject(), {-10, -10, 0});
    Bullet* bullet = copy->GetComponent<Bullet>();
    bullet->SetBulletPower(shooter.Power());
    if (engine::SpriteRenderer* renderer = bullet->BulletRenderer())
        renderer->SetSprite(shooter.BulletStyle());
    m_bulletPool.Add(bullet);
}

void ShooterController::FitToFireSpeed() {
    Shooter* shooter = m_shooter.Get();
    if (!shooter || shooter->FireSpeed() <= 0) return;
    m_fireInterval = 1.0f / static_cast<float>(shooter->FireSpeed());
    poolLenght = std::max(poolLenght, PoolLengthFor(shooter->FireSpeed()));
}

void ShooterController::Update() {
    if (m_gameController &&
        m_gameController->CurrentGameState() == gameplay::GameController::GameState::Playing)
        MoveShooter();
}

bool ShooterController::BulletIsFree(const Bullet& bullet) {
    return !bullet.IsActive();
}

Bullet* ShooterController::GetDeactiveBullet(const engine::ObjectPool<Bullet>& bulletPool) {
    return bulletPool.FirstFree(static_cast<size_t>(std::max(poolLenght, 0)));
}

// Follows the finger (or the held mouse button) and fires the volleys that are due.
void ShooterController::MoveShooter() {
    const bool touching = GetWorld().GetInput().TouchCount() > 0;
    const bool mouse = !touching && GetWorld().GetInput().GetMouseButton(0);
    if (touching || mouse) {
        FollowPointer(touching ? GetWorld().GetInput().GetTouch(0).position
                               : GetWorld().GetInput().MousePosition());
        // Out of free bullets: the rest of this frame's step, the release check included, is
        // skipped. Kept on purpose: it is the game's rule, and the next frame runs normally.
        if (!FireWhenDue(touching)) return;
    }
    RestTimerOnRelease(touching);
}

// Slides the cannon towards the pointer's x, with no limit: it follows a finger at the very edge.
void ShooterController::FollowPointer(engine::Vec2 screen) {
    Shooter& shooter = *m_shooter;
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    float x = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).x : 0.0f;
    engine::Vec3 current = shooter.transform().Position();
    engine::Vec3 target{x, current.y, current.z};
    shooter.transform().SetPosition(engine::Mathf::SmoothDamp(current, target, m_currentVelocity,
                                                              kSmoothTime, engine::Mathf::Infinity,
                                                              GetWorld().GetTime().DeltaTime()));
}

// Counts the time towards the next volley, or fires it once due. False when the pool ran out of
// free bullets in the middle of it.
bool ShooterController::FireWhenDue(bool touching) {
    Shooter& shooter = *m_shooter;
    const float interval = 1.0f / static_cast<float>(shooter.FireSpeed());
    if (m_fireTimer < interval) {
        // The frame that completes the interval fires in it, so no frame's time is lost.
        m_fireTimer += GetWorld().GetTime().DeltaTime();
        if (m_fireTimer < interval) return true;
    }
    const Volley volley = VolleyFor(shooter.FireSpeed());
    // The timer keeps what it holds beyond the interval: cleared instead, every interval would
    // round up to whole frames and most fire-speed levels bought would fire no faster. A carry of
    // a whole interval or more (the resting timer, or speeds past one volley a frame) is dropped,
    // so a press never fires a burst. A touch takes the interval before the volley; the mouse
    // after it, and also owes m_fireInterval for each shot past the first, so it fires its two-
    // and three-shot volleys less often than a finger. Kept on purpose, as the game has it.
    auto takeInterval = [this, interval] {
        m_fireTimer -= interval;
        if (m_fireTimer >= interval) m_fireTimer = 0.0f;
    };
    if (touching) takeInterval();
    for (int i = 0; i < volley.shots; ++i) {
        Bullet* bullet = GetDeactiveBullet(m_bulletPool);
        if (!bullet) return false;
        shooter.Fire(*bullet, shooter.Power(), volley.cannons[i]);
    }
    if (!touching) {
        takeInterval();
        m_fireTimer -= static_cast<float>(volley.shots - 1) * m_fireInterval;
    }
    return true;
}

// A lifted finger (a cancelled touch does not count) or a released button: the next press fires
// at once.
void ShooterController::RestTimerOnRelease(bool touching) {
    const bool released = touching
                              ? GetWorld().GetInput().GetTouch(0).phase == engine::TouchPhase::Ended
                              : GetWorld().GetInput().GetMouseButtonUp(0);
    if (released) m_fireTimer = kRestingFireTimer;
}

}  // namespace shooter
