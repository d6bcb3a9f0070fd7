#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace scenery {

// A sizing probe for laying out scenery: before its first frame it logs the sprite's world width,
// halves the sprite's scale and logs the width again.
class SpriteRS : public engine::Behaviour {
    ENGINE_COMPONENT(SpriteRS)
  public:
    void Start() override;

    // Scene-configured.
    engine::Ref<engine::SpriteRenderer> m_sprite;
};

}  // namespace scenery
