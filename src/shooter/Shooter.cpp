/*
 * Runs the cannon: it launches bullets, shields itself for a while, and turns what touches it into
 * a failed level or collected gold. Awake records the start position that ResetShooter returns to,
 * so it must run before the first reset. Styles are kept as well as shown, because Fire paints
 * each bullet with the current one. The gold effects share a pool in which the animator's "Play"
 * flag marks an effect as busy.
 */
#include "shooter/Shooter.h"

#include <iterator>

#include "audio/AudioManager.h"
#include "audio/SoundLibrary.h"
#include "core/GameManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/Gold.h"
#include "gameplay/Tags.h"
#include "shooter/Bullet.h"
#include "shooter/GemGainFX.h"

namespace shooter {

namespace {
// A tip that is not set gives a default Vec3, so Fire still has a position to use.
engine::Vec3 TipPosition(const engine::Ref<engine::GameObject>& tip) {
    return tip ? tip->transform().Position() : engine::Vec3{};
}
void ShowOn(engine::SpriteRenderer* renderer, const engine::Sprite& sprite) {
    if (renderer) renderer->SetSprite(sprite);
}
}  // namespace

engine::Vec3 Shooter::LeftCannonTipPosition() const {
    return TipPosition(m_leftCannonTip);
}
engine::Vec3 Shooter::MiddleCannonTipPosition() const {
    return TipPosition(m_middleCannonTip);
}
engine::Vec3 Shooter::RightCannonTipPosition() const {
    return TipPosition(m_rightCannonTip);
}

Bullet* Shooter::BulletObj() const {
    return m_bullet.Get();
}
void Shooter::SetBulletObj(Bullet* bullet) {
    m_bullet = bullet;
}
void Shooter::SetShooterGameController(gameplay::GameController* controller) {
    m_gameController = controller;
}

void Shooter::SetStyle(const engine::Sprite& sprite) {
    m_shooterStyle = sprite;
    ShowOn(m_shooterRenderer.Get(), sprite);
}

// Repaints just the one bullet held here; others take the new style when Fire next launches them.
void Shooter::SetBulletStyle(const engine::Sprite& sprite) {
    m_shooterBulletStyle = sprite;
    if (Bullet* bullet = m_bullet.Get()) ShowOn(bullet->BulletRenderer(), sprite);
}

void Shooter::Awake() {
    // Where the scene put the cannon, on the shooter's line: a new level puts it back there.
    m_startPosition = transform().Position();
    // Managers already assigned are kept; the shared instances fill in only what is empty.
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    if (!m_audioManager) m_audioManager = audio::AudioManager::Instance();
    // Applies styles that were set before this ran. An empty style leaves the sprite as it is.
    if (m_shooterBulletStyle && m_bullet) ShowOn(m_bullet->BulletRenderer(), m_shooterBulletStyle);
    if (m_shooterStyle) ShowOn(m_shooterRenderer.Get(), m_shooterStyle);
}

void Shooter::Fire(Bullet& bullet, float firePower, Cannon cannon) {
    engine::Vec3 tip = cannon == Cannon::Left     ? LeftCannonTipPosition()
                       : cannon == Cannon::Middle ? MiddleCannonTipPosition()
                                                  : RightCannonTipPosition();
    // The bullet is moved to the tip before FireBullet, which launches it from wherever it stands.
    bullet.transform().SetPosition(tip);
    ShowOn(bullet.BulletRenderer(), m_shooterBulletStyle);
    bullet.FireBullet(firePower);
    if (m_audioManager) m_audioManager->PlayFireSound();
}

void Shooter::ResetShooter() {
    // Stopped as well as moved, or the cannon would drift away from its start with its old
    // velocity.
    if (engine::Rigidbody2D* body = m_thisBody.Get()) body->SetVelocity({0, 0});
    transform().SetPosition(m_startPosition);
}

void Shooter::ResetShooterSpeed() {
    if (engine::Rigidbody2D* body = m_thisBody.Get()) body->SetVelocity({0, 0});
}

void Shooter::DeactiveColliderForAmountOfTime(float time) {
    // A call while the shield is up is ignored: it neither restarts nor lengthens it. A second
    // call 3 seconds into a 5 second shield still lets it end at 5.
    if (!c_deactiveCollider) c_deactiveCollider = StartCoroutine(CDeactiveBoxColliderFor(time));
}

engine::Routine Shooter::CDeactiveBoxColliderFor(float time) {
    if (m_forceField) m_forceField->SetActive(true);
    if (m_collider) m_collider->SetEnabled(false);
    // The field blinks through its last second, so the player sees it is about to go.
    const float steady = time > kForceFieldWarning ? time - kForceFieldWarning : 0.0f;
    co_await engine::WaitForSeconds{steady};
    for (float left = time - steady; left > 0.0f; left -= kForceFieldBlink) {
        if (m_forceField) m_forceField->SetActive(!m_forceField->ActiveSelf());
        // The last wait is cut to what is left, so the steady and blinking parts add up to `time`.
        co_await engine::WaitForSeconds{left < kForceFieldBlink ? left : kForceFieldBlink};
    }
    if (m_collider) m_collider->SetEnabled(true);
    // The toggles can end with the field on or off, depending on their number, so it is switched
    // off outright.
    if (m_forceField) m_forceField->SetActive(false);
    // Clearing the handle is what lets the next call start a new shield.
    c_deactiveCollider.Reset();
}

// Gives null when every effect is playing; the coin still counts then, but shows no number.
engine::Animator* Shooter::GetNonPlayingGemGainFX() {
    for (auto& fx : m_gemGainFXPool)
        if (fx && !fx->GetBool("Play")) return fx.Get();
    return nullptr;
}

void Shooter::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& target = other.gameObject();
    if (target.CompareTag(gameplay::tags::kBlock)) {
        if (m_gameController) m_gameController->FailLevel();
    } else if (target.CompareTag(gameplay::tags::kGold)) {
        gameplay::Gold* coin = target.GetComponent<gameplay::Gold>();
        // A gold object without a Gold component is still picked up, worth 0.
        int value = coin ? coin->Value() : 0;
        m_gameManager->PlayerProfile().GainGold(value);
        if (m_gameController) m_gameController->GainGoldForLevel(value);
        if (m_audioManager)
            m_audioManager->PlaySound(audio::SoundLibrary::Of(GetWorld()).GOLD_PICK_UP, 0.5f);
        // Switched off so that the same coin is not collected twice.
        target.SetActive(false);
        if (engine::Animator* fx = GetNonPlayingGemGainFX()) {
            // The first free lane: the middle, then right and left of it, then farther out.
            static constexpr float kLanes[] = {0.0f, 0.6f, -0.6f, 1.2f, -1.2f};
            bool taken[std::size(kLanes)] = {};
            for (auto& effect : m_gemGainFXPool)
                if (effect && effect->GetBool("Play"))
                    if (auto* playing = effect->gameObject().GetComponent<GemGainFX>())
                        for (size_t i = 0; i < std::size(kLanes); ++i)
                            if (playing->LaneX() == kLanes[i]) taken[i] = true;
            size_t lane = 0;
            // Stops at the last lane even if that is taken, so the index stays in range and
            // effects may share it. With 0 and 0.6 taken, it stops at index 2, which is -0.6.
            while (lane + 1 < std::size(kLanes) && taken[lane])
                ++lane;
            // The lane is set before "Play", so the rise begins in the right place.
            if (auto* chosen = fx->gameObject().GetComponent<GemGainFX>())
                chosen->SetLaneX(kLanes[lane]);
            fx->SetBool("Play", true);
            if (auto* text = fx->gameObject().GetComponentInChildren<engine::TextMesh>(true)) {
                // Room for any 32-bit int: at most 11 characters with the sign, and the
                // terminator.
                char digits[16];
                std::snprintf(digits, sizeof digits, "%d", value);
                text->SetText(digits);
            }
        }
    }
}

}  // namespace shooter
