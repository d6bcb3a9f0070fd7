#pragma once

#include "engine/object/Ref.h"
#include "engine/platform/FieldLayout.h"
#include "engine/scene/Behaviour.h"
#include "scenery/Background.h"

namespace engine {
class SpriteRenderer;
}
namespace core {
class GameManager;
}

namespace scenery {

// The endlessly scrolling background of the field: two stacked copies of one picture, scaled to
// the screen's width, sliding down.
class BackgroundController : public engine::Behaviour {
    ENGINE_COMPONENT(BackgroundController)
  public:
    // A random unlocked background.
    void SetBackground();
    void SetBackground(const Background& background);
    const Background& SelectedBackground() const { return m_selectedBackground; }

    void Start() override;
    void Update() override;

    Background m_selectedBackground;
    engine::Ref<engine::SpriteRenderer> m_currentSprite;
    engine::Ref<engine::SpriteRenderer> m_nextSprite;
    float m_bgSlideSpeed = 1.0f;

  private:
    void Resize(engine::SpriteRenderer& renderer);
    void SpriteSlide(engine::SpriteRenderer& renderer);

    float m_cameraHeight = 2.0f * engine::FieldLayout::kWorldHalfHeight;
    engine::Ref<core::GameManager> m_gameManager;
};

}  // namespace scenery
