/*
 * Derives a sprite's world box from its size, its pivot and the transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

Bounds2D SpriteRenderer::Bounds() const {
    Vec3 pos = transform().Position();
    Vec3 scale = transform().LossyScale();
    Vec2 size = m_sprite.WorldSize();
    // Taking the magnitude keeps min below max when a negative scale mirrors the object.
    float w = size.x * std::fabs(scale.x);
    float h = size.y * std::fabs(scale.y);
    float left = pos.x - w * m_sprite.pivot.x;
    float bottom = pos.y - h * m_sprite.pivot.y;
    return {{left, bottom}, {left + w, bottom + h}};
}

}  // namespace engine
