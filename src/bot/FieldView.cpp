#include "bot/FieldView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/GameController.h"
#include "gameplay/Gold.h"
#include "gameplay/Tags.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"

namespace bot {

namespace {

// The number printed on a block; a label that shows none yet reads as one hit.
int LabelPoints(const engine::TextMesh* label) {
    if (!label) return 1;
    const std::string& text = label->Text();
    int value = 1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc{} ? value : 1;
}

engine::Vec2 VelocityOf(const engine::Rigidbody2D* body) {
    return body ? body->Velocity() : engine::Vec2{};
}

template <class T>
bool Visible(const T* component) {
    return component && component->IsActiveAndEnabled();
}

template <class T>
void SortByCreation(std::vector<const T*>& found) {
    std::sort(found.begin(), found.end(), [](const T* a, const T* b) {
        return a->gameObject().CreationOrder() < b->gameObject().CreationOrder();
    });
}

// The places in `pool` whose entries are shown: all of them after a change, else those of the
// last read that still are.
template <class T>
void KeepShown(const std::vector<engine::Ref<T>>& pool, bool changed,
               std::vector<uint32_t>& shown) {
    if (changed) {
        shown.clear();
        for (size_t i = 0; i < pool.size(); ++i)
            if (Visible(pool[i].Get())) shown.push_back(static_cast<uint32_t>(i));
        return;
    }
    std::erase_if(shown, [&](uint32_t i) { return !Visible(pool[i].Get()); });
}

}  // namespace

// What the pools may hold at once before the scratch lists grow.
constexpr size_t kScratch = 1024;

FieldView::FieldView() {
    m_foundBlocks.reserve(kScratch);
    m_foundCoins.reserve(kScratch);
    m_shownSubBlocks.reserve(kScratch);
    m_shownCoins.reserve(kScratch);
    m_blocks.reserve(kMaxBlocks);
    m_previous.reserve(kMaxBlocks);
    m_coins.reserve(kMaxCoins);
}

void FieldView::Clear() {
    m_poolState = {};
    m_blocks.clear();
    m_previous.clear();
    m_coins.clear();
    m_motion = Motion::Unknown;
}

void FieldView::AddBlock(const BlockSighting& block) {
    if (m_blocks.size() < kMaxBlocks) m_blocks.push_back(block);
}

void FieldView::AddCoin(const CoinSighting& coin) {
    if (m_coins.size() < kMaxCoins) m_coins.push_back(coin);
}

FieldView::Motion FieldView::CompareWithPrevious() const {
    bool compared = false;
    for (const BlockSighting& now : m_blocks)
        for (const BlockSighting& before : m_previous) {
            if (before.id != now.id) continue;
            if (!(before.position == now.position)) return Motion::Moved;
            compared = true;
        }
    return compared ? Motion::Still : Motion::Unknown;
}

float FieldView::ShownRadius(const gameplay::CircleBlock& block) const {
    // The collider class is final: comparing its type is the whole cast, and far cheaper than
    // the general one for the dozens of blocks waiting off the screen each frame.
    const engine::Collider2D* collider = block.Collider();
    if (!collider || typeid(*collider) != typeid(engine::CircleCollider2D))
        return BlockSighting{}.radius;
    const auto* circle = static_cast<const engine::CircleCollider2D*>(collider);
    const engine::Vec3 scale = block.gameObject().transform().LossyScale();
    return circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void FieldView::SeeBlock(const gameplay::CircleBlock& block) {
    const engine::GameObject& object = block.gameObject();
    BlockSighting seen;
    const engine::Vec3 p = object.transform().Position();
    seen.position = {p.x, p.y};
    seen.radius = ShownRadius(block);
    seen.velocity = VelocityOf(block.m_blockBody.Get());
    seen.points = LabelPoints(block.m_pointText.Get());
    // A block sliding in from the edge hangs at its height, not yet wholly inside the walls.
    const bool still = std::fabs(seen.velocity.x) < 0.05f && std::fabs(seen.velocity.y) < 0.05f;
    seen.entering = still && std::fabs(seen.position.x) + seen.radius > m_wall - 0.02f;
    // The object's slot and generation: never the same for two blocks, even when one takes the
    // memory of another.
    seen.id = uint64_t{block.SlotGeneration()} << 32 | block.SlotIndex();
    AddBlock(seen);
}

void FieldView::FindShown(const gameplay::GameController& controller, uint64_t frame) {
    const auto& subBlocks = controller.SubBlockPool();
    const auto& coins = controller.GoldList();
    const PoolState state{frame,
                          &controller,
                          subBlocks.data(),
                          subBlocks.size(),
                          coins.data(),
                          coins.size(),
                          controller.DestroyedBlockCount(),
                          controller.TotalBlockCountToDestroy()};
    PoolState expected = m_poolState;
    ++expected.frame;
    const bool changed = !(state == expected);
    m_poolState = state;
    KeepShown(subBlocks, changed, m_shownSubBlocks);
    KeepShown(coins, changed, m_shownCoins);

    // A block off the screen (waiting to be thrown in) is nothing a player can see yet.
    auto onScreen = [&](const gameplay::CircleBlock* block) {
        if (!block->gameObject().CompareTag(gameplay::tags::kBlock)) return false;
        const float x = block->gameObject().transform().Position().x;
        return std::fabs(x) - ShownRadius(*block) < m_wall;
    };
    m_foundBlocks.clear();
    for (const auto& ref : controller.RuntimeBlockPool())
        if (const gameplay::CircleBlock* block = ref.Get(); Visible(block) && onScreen(block))
            m_foundBlocks.push_back(block);
    for (uint32_t i : m_shownSubBlocks)
        if (const gameplay::CircleBlock* block = subBlocks[i].Get(); onScreen(block))
            m_foundBlocks.push_back(block);
    SortByCreation(m_foundBlocks);

    m_foundCoins.clear();
    for (uint32_t i : m_shownCoins)
        if (const gameplay::Gold* coin = coins[i].Get();
            coin->gameObject().CompareTag(gameplay::tags::kGold))
            m_foundCoins.push_back(coin);
    // In the order the level hid them, whichever pool coin carries each.
    std::sort(m_foundCoins.begin(), m_foundCoins.end(),
              [](const gameplay::Gold* a, const gameplay::Gold* b) {
                  return a->LevelOrder() < b->LevelOrder();
              });
}

bool FieldView::Read(const engine::World& world, FieldGeometry& geometry) {
    m_previous.swap(m_blocks);
    m_blocks.clear();
    m_coins.clear();
    m_motion = Motion::Unknown;
    if (engine::Camera* camera = engine::Camera::Main(world))
        geometry.wallX = camera->HalfViewWidth();

    // Looked for only while the game scene is not up: once found, it is kept.
    if (!Visible(m_controller.Get()))
        m_controller = world.FindObjectOfType<gameplay::GameController>();
    const gameplay::GameController* controller = m_controller.Get();
    const shooter::Shooter* shooter = nullptr;
    if (controller && controller->m_shooterController)
        shooter = controller->m_shooterController->ActiveShooter();
    if (!Visible(shooter)) {
        // Not where the controller says: the first one on screen, as a player would see it.
        shooter = nullptr;
        world.ForEachActive<shooter::Shooter>([&](shooter::Shooter& s) {
            shooter = &s;
            return true;
        });
    }
    if (!shooter) return false;
    m_shooterX = shooter->transform().Position().x;
    if (!controller) {
        m_motion = CompareWithPrevious();
        return true;
    }

    m_wall = geometry.wallX;
    FindShown(*controller, world.GetTime().FrameCount());
    for (const gameplay::CircleBlock* block : m_foundBlocks)
        SeeBlock(*block);
    for (const gameplay::Gold* coin : m_foundCoins) {
        const engine::Vec3 p = coin->gameObject().transform().Position();
        AddCoin({{p.x, p.y}, VelocityOf(coin->GoldBody())});
    }
    m_motion = CompareWithPrevious();
    return true;
}

}  // namespace bot
