#include "bot/FieldView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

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
int LabelPoints(const engine::GameObject& block) {
    const engine::TextMesh* label = block.GetComponentInChildren<engine::TextMesh>();
    if (!label) return 1;
    const std::string& text = label->Text();
    int value = 1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc{} ? value : 1;
}

engine::Vec2 VelocityOf(const engine::GameObject& object) {
    const auto* body = object.GetComponent<engine::Rigidbody2D>();
    return body ? body->Velocity() : engine::Vec2{};
}

}  // namespace

// What the pools may hold at once before the scratch lists grow.
constexpr size_t kScratch = 1024;

template <class T>
void SortByCreation(std::vector<const T*>& found) {
    std::sort(found.begin(), found.end(), [](const T* a, const T* b) {
        return a->gameObject().CreationOrder() < b->gameObject().CreationOrder();
    });
}

template <class T>
bool Visible(const T* component) {
    return component && component->IsActiveAndEnabled();
}

FieldView::FieldView() {
    m_foundBlocks.reserve(kScratch);
    m_foundCoins.reserve(kScratch);
    m_blocks.reserve(kMaxBlocks);
    m_previous.reserve(kMaxBlocks);
    m_coins.reserve(kMaxCoins);
}

void FieldView::Clear() {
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

void FieldView::SeeBlock(const gameplay::CircleBlock& block, float wall) {
    const engine::GameObject& object = block.gameObject();
    if (!object.CompareTag(gameplay::tags::kBlock)) return;
    BlockSighting seen;
    const engine::Vec3 p = object.transform().Position();
    seen.position = {p.x, p.y};
    if (const auto* circle = object.GetComponent<engine::CircleCollider2D>()) {
        const engine::Vec3 scale = object.transform().LossyScale();
        seen.radius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    // Off the screen (waiting to be thrown in): nothing a player can see yet.
    if (std::fabs(seen.position.x) - seen.radius >= wall) return;
    seen.velocity = VelocityOf(object);
    seen.points = LabelPoints(object);
    // A block sliding in from the edge hangs at its height, not yet wholly inside the walls.
    const bool still = std::fabs(seen.velocity.x) < 0.05f && std::fabs(seen.velocity.y) < 0.05f;
    seen.entering = still && std::fabs(seen.position.x) + seen.radius > wall - 0.02f;
    // The object's slot and generation: never the same for two blocks, even when one takes the
    // memory of another.
    seen.id = uint64_t{block.SlotGeneration()} << 32 | block.SlotIndex();
    AddBlock(seen);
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

    const float wall = geometry.wallX;
    m_foundBlocks.clear();
    for (const auto* pool : {&controller->RuntimeBlockPool(), &controller->SubBlockPool()})
        for (const auto& block : *pool)
            if (Visible(block.Get())) m_foundBlocks.push_back(block.Get());
    SortByCreation(m_foundBlocks);
    for (const gameplay::CircleBlock* block : m_foundBlocks)
        SeeBlock(*block, wall);

    m_foundCoins.clear();
    for (const auto& coin : controller->GoldList())
        if (Visible(coin.Get())) m_foundCoins.push_back(coin.Get());
    SortByCreation(m_foundCoins);
    for (const gameplay::Gold* coin : m_foundCoins) {
        const engine::GameObject& object = coin->gameObject();
        if (!object.CompareTag(gameplay::tags::kGold)) continue;
        const engine::Vec3 p = object.transform().Position();
        AddCoin({{p.x, p.y}, VelocityOf(object)});
    }
    m_motion = CompareWithPrevious();
    return true;
}

}  // namespace bot
