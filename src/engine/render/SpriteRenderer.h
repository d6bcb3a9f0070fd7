#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

struct Bounds2D {
    Vec2 min;
    Vec2 max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
};

// Draws a sprite at its object's transform, multiplied by a tint (kept unclamped; the renderer
// clamps for display). Lower sorting orders are drawn first; ties by depth, farther (larger z)
// first.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
  public:
    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite& sprite) { m_sprite = sprite; }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }

    // World-space box of the sprite under the transform's position and scale (rotation ignored).
    Bounds2D Bounds() const;

  private:
    Sprite m_sprite;
    Color m_color = Color::White();
    int m_sortingOrder = 0;
    bool m_flipX = false;
};

}  // namespace engine
