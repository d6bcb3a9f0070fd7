/*
 * Picks one of the player's unlocked backgrounds and scrolls it down the field without a gap.
 * Start measures the view and places two copies of the picture, one on top of the other; Update
 * then slides both each frame, and a copy that has left the view at the bottom jumps above its
 * partner. The view height has to be measured before placing, since the starting positions and the
 * jump both depend on it.
 */
#include "scenery/BackgroundController.h"

#include "core/GameManager.h"
#include "engine/math/Random.h"
#include "engine/platform/FieldLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/GameController.h"
#include "progression/UnlockableManager.h"

namespace scenery {

namespace {
// Half the main camera's view in height; with no camera, the field's, which the camera shows.
float ViewHalfHeight(const engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? camera->OrthographicSize() : engine::FieldLayout::kWorldHalfHeight;
}
}  // namespace

void BackgroundController::Start() {
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    m_cameraHeight = 2.0f * ViewHalfHeight(GetWorld());
    SetBackground();
}

void BackgroundController::SetBackground() {
    // This method is public and can run before Start has filled m_gameManager.
    core::GameManager* manager =
        m_gameManager ? m_gameManager.Get() : core::GameManager::Instance();
    const std::vector<int>& unlocked = manager->PlayerProfile().UnlockedBackgroundIDList();
    int id = 0;
    if (!unlocked.empty())
        id = unlocked[static_cast<size_t>(
            GetWorld().GetRandom().Range(0, static_cast<int>(unlocked.size())))];
    progression::UnlockableManager* catalog = progression::UnlockableManager::Instance();
    const progression::BackgroundItem* item =
        catalog ? catalog->GetUnlockableBackgroundByID(id) : nullptr;
    // An ID the catalog lacks falls back to 0, as an empty unlocked list does; if 0 is missing
    // too, the background stays unchanged.
    if (!item && catalog) item = catalog->GetUnlockableBackgroundByID(0);
    if (item) SetBackground(item->Background());
}

void BackgroundController::SetBackground(const Background& background) {
    m_selectedBackground = background;
    m_bgSlideSpeed = background.SlideSpeed();
    engine::SpriteRenderer* current = m_currentSprite.Get();
    engine::SpriteRenderer* next = m_nextSprite.Get();
    if (current && next) {
        current->SetSprite(background.BackgroundSprite());
        next->SetSprite(background.BackgroundSprite());
        Resize(*current);
        Resize(*next);
        // Heights are read after Resize, as scaling changes them. With a view 10 high and a
        // picture 12 high, the centres go to 1 and 13: the first copy spans -5 to 7 and the second
        // starts at 7.
        float h = current->Bounds().Size().y;
        current->transform().SetPosition({0, h / 2 - m_cameraHeight / 2, 10});
        h = next->Bounds().Size().y;
        next->transform().SetPosition({0, 1.5f * h - m_cameraHeight / 2, 10});
    }
    if (!background.Blocks().empty()) {
        if (auto* controller = FindObjectOfType<gameplay::GameController>())
            controller->SetPredefinedBlockPool(background.Blocks());
    }
}

void BackgroundController::Resize(engine::SpriteRenderer& renderer) {
    renderer.transform().SetLocalScale({1, 1, 1});
    float w = renderer.GetSprite().WorldSize().x;
    // A picture without width keeps scale 1, as there is nothing to divide by.
    if (w <= 0.0f) return;
    const float size = ViewHalfHeight(GetWorld());
    float s = (2.0f * size / static_cast<float>(GetWorld().GetScreen().Height()) *
               static_cast<float>(GetWorld().GetScreen().Width())) /
              w;
    renderer.transform().SetLocalScale({s, s, 1});
}

void BackgroundController::SpriteSlide(engine::SpriteRenderer& renderer) {
    float y = renderer.transform().Position().y;
    float h = renderer.Bounds().Size().y;
    // In the same example a copy jumps once its centre reaches -11, from there to 13. Adding to y
    // keeps any overshoot, so the copies stay joined.
    if (y <= -h / 2 - m_cameraHeight / 2) renderer.transform().SetPosition({0, y + 2 * h, 10});
    renderer.transform().Translate({0, -GetWorld().GetTime().DeltaTime() * m_bgSlideSpeed, 0},
                                   engine::Space::World);
}

void BackgroundController::Update() {
    if (engine::SpriteRenderer* current = m_currentSprite.Get()) SpriteSlide(*current);
    if (engine::SpriteRenderer* next = m_nextSprite.Get()) SpriteSlide(*next);
}

}  // namespace scenery
