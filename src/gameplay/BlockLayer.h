#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider2D;
}

namespace gameplay {

// A depth layer of the field with boundary colliders of its own, for scene bindings.
class BlockLayer : public engine::Behaviour {
    ENGINE_COMPONENT(BlockLayer)
  public:
    // The physics layer, and its depth in world units.
    int Layer() const { return m_layer; }
    float LayerZ() const { return m_layerZ; }
    bool IsOccupied() const { return m_isOccupied; }
    // Switches the layer's boundary colliders on (occupied) or off (free).
    void ActivateLayer();
    void DeactivateLayer();

    // Scene-configured.
    int m_layer = 0;
    float m_layerZ = 0.0f;
    bool m_isOccupied = false;
    std::vector<engine::Ref<engine::BoxCollider2D>> m_boundaries;
};

}  // namespace gameplay
