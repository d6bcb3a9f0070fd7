#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

namespace gameplay {
class CircleBlock;
}

namespace scenery {

// One background of the catalog: its picture, its shop picture, its scroll speed and, optionally,
// block templates of its own.
class Background {
  public:
    const engine::Sprite& BackgroundSprite() const { return m_bgSprite; }
    void SetBackgroundSprite(const engine::Sprite& s) { m_bgSprite = s; }
    const engine::Sprite& UnlockedSprite() const { return m_unlockedSprite; }
    float SlideSpeed() const { return m_slideSpeed; }
    const std::vector<engine::Ref<engine::GameObject>>& SubAnimationObjects() const {
        return m_subAnimationObjects;
    }
    const std::vector<engine::Ref<gameplay::CircleBlock>>& Blocks() const {
        return m_blockTemplates;
    }

    engine::Sprite m_bgSprite;
    engine::Sprite m_unlockedSprite;
    float m_slideSpeed = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> m_subAnimationObjects;
    std::vector<engine::Ref<gameplay::CircleBlock>> m_blockTemplates;
};

}  // namespace scenery
