/*
 * Builds the prototype objects for blocks, coins, bullets and hit sparks, attaching their
 * pictures, physics and effects in code. Each public function creates a template root in the given
 * world, adds components, then hands pointers to them to the gameplay component, which is added
 * last because it needs the others to exist. Blocks are built recursively, so one block carries
 * its whole tree of smaller blocks. Sprites come from the shared Art() store, and sizes and
 * physics values mostly from the tuning constants.
 */
#include "scenes/Templates.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Gold.h"
#include "gameplay/Tags.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/Tuning.h"
#include "shooter/Bullet.h"

namespace scenes {

using engine::GameObject;
using gameplay::CircleBlock;
namespace t = tuning;

namespace {

// Every call makes a new material, so two colliders share one only when they are given the same
// pointer.
std::shared_ptr<engine::PhysicsMaterial2D> Material(float bounciness, float friction) {
    auto m = std::make_shared<engine::PhysicsMaterial2D>();
    m->SetBounciness(bounciness);
    m->SetFriction(friction);
    return m;
}

// The hit pulse: the block's picture shrinks a little and springs back.
void IdlePose(GameObject& sprite, float) {
    // Restores full scale whatever the time, so no remainder of a hit pulse stays on the picture.
    sprite.transform().SetLocalScale({1, 1, 1});
}
void HitPose(GameObject& sprite, float n) {
    // The bracket rises from 0 to 1 at half time and falls back, so the scale starts and ends at
    // 1. With a pulse scale of 0.9, n = 0.25 gives 0.95, n = 0.5 gives 0.9 and n = 1 gives 1.
    float dip = 1.0f - (1.0f - t::kHitPulseScale) * (n < 0.5f ? n * 2.0f : (1.0f - n) * 2.0f);
    sprite.transform().SetLocalScale({dip, dip, 1});
}

// Lifetime and drag are fixed here for every burst; a caller that needs other values changes them
// through Configure() afterwards, as the block explosion does for gravity and the hit effect for
// lifetime.
engine::ParticleSystem* AddBurst(GameObject& object, int count, art::SpriteId sprite,
                                 float speedMin, float speedMax, float sizeMin, float sizeMax,
                                 engine::ParticleSystem::StopAction stop) {
    auto* ps = object.AddComponent<engine::ParticleSystem>();
    auto& s = ps->Configure();
    s.burstCount = count;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.sizeMin = sizeMin;
    s.sizeMax = sizeMax;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.drag = 2.0f;
    s.stopAction = stop;
    ps->SetSprite(Art().Get(sprite));
    return ps;
}

// Builds one block of `size` under `parent` (a template root when parent is null), with its two
// sub-blocks nested inside it, inactive.
CircleBlock* MakeBlock(engine::World& world, int size, int background, GameObject* parent,
                       const std::shared_ptr<engine::PhysicsMaterial2D>& bouncy) {
    // `size` indexes the radius, mass, name and colour tables, so it must stay within 0 to 3.
    const float r = t::kBlockRadius[static_cast<size_t>(size)];
    const char* names[] = {"Small Block", "Medium Block", "Big Block", "Huge Block"};
    GameObject* root =
        parent ? world.Create(names[size], parent) : world.CreateTemplate(names[size]);
    root->SetTag(gameplay::tags::kBlock);

    // Body: scaled to the block's diameter; its child carries the picture and the hit pulse.
    GameObject* body = world.Create("Body", root);
    // Only Body is scaled, not the root. The collider radius, the label and the nested sub-blocks
    // hang on the root and so keep plain units instead of being multiplied by the diameter.
    body->transform().SetLocalScale({2 * r, 2 * r, 1});
    GameObject* picture = world.Create("Sprite", body);
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    // Backgrounds beyond the last colour set wrap round: with 4 sets, background 5 uses set 1. The
    // label colour below uses the same set, so it matches the block.
    const size_t set = static_cast<size_t>(background) % t::kBlockSchemesByBackground.size();
    int scheme = t::kBlockSchemesByBackground[set][static_cast<size_t>(size)];
    renderer->SetSprite(Art().Block(scheme));
    renderer->SetSortingOrder(draw::kBlock);
    auto* animator = picture->AddComponent<engine::Animator>();
    // Transitions name states by the order they are added: Idle is 0 and Hit is 1. Adding a state
    // before these would shift the numbers below.
    animator->AddState({"Idle", 1.0f, true, &IdlePose, nullptr, 1.0f});
    animator->AddState({"Hit", t::kHitPulseSeconds, false, &HitPose, nullptr, 1.0f});
    int hit = animator->AddTrigger("Hit");
    animator->AddTransition({0, 1, engine::Animator::Condition::Trigger, hit});
    // Hit returns to Idle by itself when its time runs out; -1 stands in for the trigger, as none
    // is involved.
    animator->AddTransition({1, 0, engine::Animator::Condition::StateEnd, -1});

    GameObject* label = world.Create("Points", root);
    label->transform().SetLocalPosition({0, 0, -0.1f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(t::kBlockLabelSize * r * 1.4f);
    text->SetSortingOrder(draw::kBlockLabel);
    // Block rotation is not frozen, unlike that of coins and bullets, so the number has to be held
    // level while the block rolls.
    text->SetKeepUpright(true);
    text->SetColor(t::kBlockLabelColorByBackground[set]);

    GameObject* explosion = world.Create("Explosion", root);
    explosion->SetActive(false);
    // Bigger blocks throw larger, faster shards: at r = 1 the top speed is 5.5 and sizes run from
    // 0.15 to 0.3.
    auto* burst =
        AddBurst(*explosion, t::kExplosionShards, art::SpriteId::ParticleShard, 1.5f, 4.5f + r,
                 0.1f + 0.05f * r, 0.22f + 0.08f * r, engine::ParticleSystem::StopAction::Destroy);
    burst->Configure().gravity = 4.0f;

    auto* collider = root->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(r);
    collider->SetLayer(t::kBlockLayer);
    auto defaultMaterial = Material(t::kBlockBounciness, t::kBlockFriction);
    collider->SetSharedMaterial(defaultMaterial);
    auto* rb = root->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(t::kBlockMass[static_cast<size_t>(size)]);

    auto* block = root->AddComponent<CircleBlock>();
    // The cast relies on the Size enum having the same order as the tables here, smallest first
    // from 0.
    block->m_size = static_cast<CircleBlock::Size>(size);
    block->m_pointText = text;
    block->m_blockRenderer = renderer;
    block->m_blockCollider = collider;
    block->m_defaultPhysicsMaterial = defaultMaterial;
    block->m_bouncyPhysicsMaterial = bouncy;
    block->m_blockBody = rb;
    block->m_spriteAnimator = animator;
    block->m_explosionEffect = burst;
    block->m_explosionColor = t::kExplosionColorBySize[static_cast<size_t>(size)];

    if (parent) {
        // A sub-block is ready for physics the moment its parent breaks.
        rb->SetGravityScale(1.0f);
        root->SetActive(false);
    } else {
        // A top-level block ignores physics until its entry ends.
        rb->SetGravityScale(0.0f);
        collider->SetEnabled(false);
    }
    // Recursion stops at size 0. A size 3 block holds two of size 2, four of size 1 and eight of
    // size 0, 15 blocks in all with itself.
    if (size > 0) {
        for (int i = 0; i < 2; ++i) {
            CircleBlock* sub = MakeBlock(world, size - 1, background, root, bouncy);
            // Sub-blocks sit left and right of the centre, inside the parent's outline: at r = 1
            // their centres are at -0.3 and 0.3.
            sub->transform().SetLocalPosition({i == 0 ? -0.3f * r : 0.3f * r, 0, 0});
            block->m_subBlocks.emplace_back(sub);
        }
    }
    return block;
}

}  // namespace

// The result is indexed by size, smallest first, and each entry is a separate tree with its own
// bouncy material.
std::vector<engine::Ref<CircleBlock>> MakeBlockTemplates(engine::World& world, int background) {
    std::vector<engine::Ref<CircleBlock>> templates;
    for (int size = 0; size < 4; ++size) {
        // Shared by a block and all its descendants: a split below the ground line makes every
        // sub-block of that block bouncier at once.
        auto bouncy = Material(1.0f, t::kBlockFriction);
        templates.emplace_back(MakeBlock(world, size, background, nullptr, bouncy));
    }
    return templates;
}

gameplay::Gold* MakeCoinTemplate(engine::World& world) {
    GameObject* coin = world.CreateTemplate("Gold");
    coin->SetTag(gameplay::tags::kGold);
    coin->SetActive(false);
    auto* renderer = coin->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Art().Coin());
    renderer->SetSortingOrder(draw::kCoin);
    auto* collider = coin->AddComponent<engine::BoxCollider2D>();
    collider->SetSize({t::kCoinSize, t::kCoinSize});
    collider->SetLayer(t::kCoinLayer);
    collider->SetSharedMaterial(Material(t::kCoinBounciness, t::kCoinFriction));
    auto* rb = coin->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(t::kCoinMass);
    rb->SetFreezeRotation(true);
    // Light and edge that no tint takes away, drawn over the gem and faded with it. A second
    // renderer on the coin itself, not a child object: the scene's pool holds hundreds of
    // coins, and an object more for each would be a third of their memory.
    auto* glintRenderer = coin->AddComponent<engine::SpriteRenderer>();
    glintRenderer->SetSprite(Art().Get(art::SpriteId::CoinGlint));
    glintRenderer->SetSortingOrder(draw::kCoinGlint);
    auto* gold = coin->AddComponent<gameplay::Gold>();
    // With two sprite renderers on one object, a lookup by type could not tell them apart, so Gold
    // is given each one explicitly.
    gold->m_image = renderer;
    gold->m_glint = glintRenderer;
    gold->m_body = rb;
    gold->m_collider = collider;
    return gold;
}

// `look` changes only the picture; the hit box is the same for every look.
shooter::Bullet* MakeBulletTemplate(engine::World& world, int look) {
    GameObject* object = world.CreateTemplate("Bullet");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Art().Bullet(look));
    renderer->SetSortingOrder(draw::kBullet);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(t::kBulletHitBox);
    // As a trigger the bullet reports contacts without being pushed by them, and with no gravity
    // it flies straight.
    collider->SetIsTrigger(true);
    collider->SetLayer(t::kBulletLayer);
    auto* rb = object->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(t::kBulletMass);
    rb->SetGravityScale(0.0f);
    rb->SetFreezeRotation(true);
    auto* bullet = object->AddComponent<shooter::Bullet>();
    bullet->m_bulletRenderer = renderer;
    bullet->m_bulletBody = rb;
    bullet->m_bulletCollider = collider;
    return bullet;
}

GameObject* MakeHitEffectTemplate(engine::World& world) {
    GameObject* effect = world.CreateTemplate("Bullet Hit Effect");
    effect->SetActive(false);
    auto* ps = AddBurst(*effect, t::kHitSparks, art::SpriteId::ParticleSpark, 2.0f, 5.0f, 0.08f,
                        0.16f, engine::ParticleSystem::StopAction::Disable);
    ps->Configure().shape = engine::ParticleSystem::Shape::Cone;
    ps->Configure().coneDegrees = 40.0f;
    ps->Configure().lifetimeMin = 0.15f;
    ps->Configure().lifetimeMax = 0.3f;
    return effect;
}

}  // namespace scenes
