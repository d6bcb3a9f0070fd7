#include "gameplay/CircleBlock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "audio/AudioManager.h"
#include "audio/SoundLibrary.h"
#include "core/GameManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/vibration/Vibration.h"
#include "gameplay/Constants.h"
#include "gameplay/GameController.h"
#include "gameplay/Gold.h"
#include "gameplay/Tags.h"
#include "ui/UIHUDController.h"

namespace gameplay {

using engine::ForceMode2D;
using engine::Vec2;

engine::Collider2D* CircleBlock::Collider() const {
    return m_blockCollider.Get();
}
GameController* CircleBlock::SceneGameController() const {
    return m_gameController.Get();
}
void CircleBlock::SetSceneGameController(GameController* controller) {
    m_gameController = controller;
}

namespace {
// The tint by points. The bands are open at both ends, so exactly 60, 100, 160, 220 and 300 fall
// through to the last colour: kept on purpose, as the game's colour table has it.
const engine::Color& BandColor(const engine::World& world, float v) {
    const Constants& c = Constants::Get(world);
    if (v <= 20.0f) return c.UNDER_20_COLOR;
    if (v > 20.0f && v < 60.0f) return c.BETWEEN_20_60_COLOR;
    if (v > 60.0f && v < 100.0f) return c.BETWEEN_60_100_COLOR;
    if (v > 100.0f && v < 160.0f) return c.BETWEEN_100_160_COLOR;
    if (v > 160.0f && v < 220.0f) return c.BETWEEN_160_220_COLOR;
    if (v > 220.0f && v < 300.0f) return c.BETWEEN_220_300_COLOR;
    if (v > 300.0f && v < 400.0f) return c.BETWEEN_300_400_COLOR;
    return c.BETWEEN_400_500_COLOR;
}

float SizeFactor(const engine::World& world, CircleBlock::Size size) {
    const Constants& c = Constants::Get(world);
    switch (size) {
        case CircleBlock::Size::Small:
            return c.SMALL_BLOCK_SIZE_MULTIPLIER;
        case CircleBlock::Size::Medium:
            return c.MEDIUM_BLOCK_SIZE_MULTIPLIER;
        case CircleBlock::Size::Big:
            return c.BIG_BLOCK_SIZE_MULTIPLIER;
        case CircleBlock::Size::Huge:
            return c.HUGE_BLOCK_SIZE_MULTIPLIER;
    }
    return c.SMALL_BLOCK_SIZE_MULTIPLIER;
}
}  // namespace

void CircleBlock::SetCurrentPointValue(float point) {
    m_currentPoint = point;
    if (!(point > 0.0f) && !m_isDestroyed) DestroyBlock();
    if (engine::TextMesh* label = m_pointText.Get()) {
        // Whole points rounded up, without decimals: -1.5 reads "-1". Formatted into a buffer
        // that holds the largest float's digits, so a hit allocates nothing. Every hit of the
        // busiest frames formats one, so points that fit a 64-bit integer (all that play makes)
        // go through its to_chars, not printf's float path.
        char text[48];
        const double shown = std::ceil(static_cast<double>(m_currentPoint));
        if (std::fabs(shown) < 9e18) {
            const auto written =
                std::to_chars(text, text + sizeof text, static_cast<long long>(shown));
            label->SetText(std::string_view(text, static_cast<size_t>(written.ptr - text)));
        } else {
            std::snprintf(text, sizeof text, "%.0f", shown);  // beyond, and "nan" or "inf"
            label->SetText(text);
        }
    }
    if (engine::SpriteRenderer* renderer = m_blockRenderer.Get())
        renderer->SetColor(BandColor(GetWorld(), m_currentPoint));
}

void CircleBlock::Hit(float hitAmount) {
    SetCurrentPointValue(m_currentPoint - hitAmount);
    if (GameController* controller = m_gameController.Get())
        controller->UpdateScore(static_cast<int>(std::trunc(hitAmount)));
}

void CircleBlock::PlayHitAnimation() {
    engine::Animator* animator = m_spriteAnimator.Get();
    if (animator && animator->IsActiveAndEnabled() && !animator->IsTriggerSet("Hit"))
        animator->SetTrigger("Hit");
}

void CircleBlock::PlayHitEffect(const engine::Vec3& hitPoint) {
    GameController* controller = m_gameController.Get();
    engine::GameObject* effect = controller ? controller->GetNonActiveEffect() : nullptr;
    if (effect) {
        effect->transform().SetPosition(transform().Position());
        effect->transform().LookAt(hitPoint);
        effect->transform().SetPosition(hitPoint);
        if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true))
            particles->SetStartColor(m_explosionColor);
        effect->SetActive(true);
    }
    if (m_audioManager) m_audioManager->PlayHitSound();
}

void CircleBlock::SetBasePoint(float point) {
    m_basePoint = point;
    SetCurrentPointValue(point);
}

void CircleBlock::SetCurrentPoint(float point) {
    SetCurrentPointValue(point);
}

void CircleBlock::HideGold(int count, int value, int firstOrder) {
    m_hiddenGoldCount = count > 0 ? count : 0;
    m_hiddenGoldValue = value;
    m_firstGoldOrder = firstOrder;
}

void CircleBlock::KillBlock() {
    engine::Destroy(&gameObject());
}

void CircleBlock::Awake() {
    if (!m_audioManager) m_audioManager = audio::AudioManager::Instance();
    if (!m_spriteAnimator)
        m_spriteAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
    const Constants& c = Constants::Get(GetWorld());
    float f = SizeFactor(GetWorld(), m_size);
    m_leftDropPoint = c.LEFT_BARRIER_POSITION + f / 10.0f;
    m_rightDropPoint = c.RIGHT_BARRIER_POSITION - f / 10.0f;
    if (engine::ParticleSystem* explosion = m_explosionEffect.Get())
        explosion->SetStartColor(m_explosionColor);
}

// The block's points reached zero: it explodes, counts as destroyed, lets its sub-blocks and
// coins out, moves the HUD's bar and goes. The steps keep the game's order, which is also the
// order of their random draws.
void CircleBlock::DestroyBlock() {
    Explode();
    GameController* controller = m_gameController.Get();
    CountDestruction(controller);
    ReleaseSubBlocks(controller);
    ReleaseCoins(controller);
    ShowProgress(controller);
    if (core::GameManager::Instance()->IsVibrationOn()) engine::Vibration::Vibrate(GetWorld());
    gameObject().SetActive(false);
}

void CircleBlock::Explode() {
    if (m_audioManager)
        m_audioManager->PlaySound(audio::SoundLibrary::Of(GetWorld()).EXPLOSION, 0.5f);
    m_isDestroyed = true;
    // The effect leaves the block, which is about to switch off, and plays where it stood.
    if (engine::ParticleSystem* explosion = m_explosionEffect.Get()) {
        explosion->transform().SetParent(nullptr, true);
        explosion->gameObject().SetActive(true);
    }
}

void CircleBlock::CountDestruction(GameController* controller) {
    if (!controller) return;
    // A small block leaves the field; a larger one is replaced by its two sub-blocks.
    controller->SetActiveBlockCount(controller->ActiveBlockCount() +
                                    (m_size == Size::Small ? -1 : 1));
    controller->SetDestroyedBlockCount(controller->DestroyedBlockCount() + 1);
}

void CircleBlock::ReleaseSubBlocks(GameController* controller) {
    if (m_subBlocks.empty()) return;
    // Both sub-blocks are pushed out, up and apart, before either gets its points.
    const Vec2 impulses[2] = {{-1, 1}, {1, 1}};
    for (size_t i = 0; i < m_subBlocks.size() && i < 2; ++i) {
        CircleBlock* sub = m_subBlocks[i].Get();
        if (!sub) continue;
        sub->transform().SetParent(nullptr, true);
        sub->gameObject().SetActive(true);
        if (engine::Rigidbody2D* body = sub->gameObject().GetComponent<engine::Rigidbody2D>()) {
            body->AddForce(impulses[i], ForceMode2D::Impulse);
            body->AddTorque(static_cast<float>(GetWorld().GetRandom().Range(-10, 10)));
        }
    }
    const float y = transform().Position().y;
    const bool low = y < Constants::Get(GetWorld()).MIN_BOUNCE_HEIGHT;
    const float subPoints = std::ceil(0.8f * m_basePoint);
    for (auto& subRef : m_subBlocks) {
        CircleBlock* sub = subRef.Get();
        if (!sub) continue;
        sub->m_basePoint = subPoints;
        sub->SetCurrentPointValue(subPoints);
        sub->m_gameController = m_gameController;
        if (controller) controller->AddSubBlockToSubBlockPool(sub);
        // Split low, the sub-blocks bounce high on their first landing. Both share the one
        // bouncy material, so the bounciness drawn for the second applies to both: kept on
        // purpose, it is the game's rule.
        if (low && m_bouncyPhysicsMaterial) {
            m_bouncyPhysicsMaterial->SetBounciness(GetWorld().GetRandom().Range(1.1f, 1.6f));
            if (engine::Collider2D* collider = sub->Collider())
                collider->SetSharedMaterial(m_bouncyPhysicsMaterial);
        }
    }
}

void CircleBlock::ReleaseCoins(GameController* controller) {
    if (!controller) return;
    size_t from = 0;
    for (int i = 0; i < m_hiddenGoldCount; ++i) {
        Gold* coin = controller->TakeFreeGold(from);
        if (!coin) return;
        coin->SetValue(m_hiddenGoldValue);
        coin->SetLevelOrder(m_firstGoldOrder + i);
        // Where the block stands, turned as it is, then upright once it is out: the coin's body
        // appears and is set straight the same way as when coins rode inside their blocks.
        coin->transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
        coin->gameObject().SetActive(true);
        coin->transform().SetRotation(engine::Quaternion::Identity());
        if (engine::Rigidbody2D* body = coin->GoldBody()) {
            float x = static_cast<float>(GetWorld().GetRandom().Range(-5, 5));
            float yImpulse = static_cast<float>(GetWorld().GetRandom().Range(5, 10));
            body->AddForce({x, yImpulse}, ForceMode2D::Impulse);
        }
        controller->AddReleasedGold(coin);
    }
}

// Asks the HUD for the fill that the destroyed count's setter has just asked for: kept as the game
// has it (the bar's routine is running or already there, so the second ask changes nothing).
void CircleBlock::ShowProgress(GameController* controller) {
    if (controller && controller->m_uiHudController)
        controller->m_uiHudController->FillBar(
            static_cast<float>(controller->DestroyedBlockCount()) /
            static_cast<float>(controller->TotalBlockCountToDestroy()));
}

void CircleBlock::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Collider2D* collider = m_blockCollider.Get();
    if (!collider || !m_bouncyPhysicsMaterial) return;
    if (collider->SharedMaterial() == m_bouncyPhysicsMaterial &&
        collision.gameObject().CompareTag(tags::kGround))
        collider->SetSharedMaterial(m_defaultPhysicsMaterial);
}

void CircleBlock::StartEntryToGameAreaAnimation(bool isFromLeft) {
    if (gameObject().ActiveInHierarchy() && !c_startEntryAnimation)
        c_startEntryAnimation = StartCoroutine(CStartEntryToGameAreaAnimation(isFromLeft));
}

engine::Routine CircleBlock::CStartEntryToGameAreaAnimation(bool isFromLeft) {
    bool reached = false;
    const float d = isFromLeft ? 1.0f : -1.0f;
    for (;;) {
        transform().Translate({d * GetWorld().GetTime().DeltaTime() * kEntrySpeed, 0, 0},
                              engine::Space::Self);
        float x = transform().Position().x;
        if (isFromLeft ? x > m_leftDropPoint : x < m_rightDropPoint) reached = true;
        co_await engine::WaitForFixedUpdate{};
        if (reached) break;
    }
    ActivateBlock(isFromLeft);
    c_startEntryAnimation.Reset();
}

void CircleBlock::ActivateBlock(bool isFromLeft) {
    if (engine::Collider2D* collider = m_blockCollider.Get()) collider->SetEnabled(true);
    if (engine::Rigidbody2D* body = m_blockBody.Get()) {
        body->SetGravityScale(1.0f);
        body->AddForce({isFromLeft ? kDropImpulse : -kDropImpulse, 0.0f}, ForceMode2D::Impulse);
        body->AddTorque(static_cast<float>(GetWorld().GetRandom().Range(-10, 10)));
    }
    if (GameController* controller = m_gameController.Get())
        controller->SetActiveBlockCount(controller->ActiveBlockCount() + 1);
}

}  // namespace gameplay
