#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A UI picture stretched over its rectangle; without a sprite it is a plain rectangle of its
// colour. With slice borders it is drawn nine-sliced: the corners keep their size, the edges
// stretch along one direction and the middle along both. With a fill method it shows only a
// share (0 to 1) of itself: Horizontal from the left edge, Radial360 clockwise from the top.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    enum class FillMethod { None, Horizontal, Radial360 };
    // Sprite pixels kept unstretched from each edge.
    struct Border {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
        bool operator==(const Border&) const = default;
    };

    // Pictures catch pointers unless told not to.
    Image() : Graphic(true) {}

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite& s) { m_sprite = s; }

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }

    // In sprite pixels; one sprite pixel spans one reference pixel of the canvas. A rectangle
    // smaller than two borders shrinks its borders to fit. A horizontal fill clips the sliced
    // picture; a radial fill draws the sprite unsliced.
    void SetSliceBorder(float left, float right, float top, float bottom);
    const Border& SliceBorder() const { return m_border; }
    bool IsSliced() const;

    // Fits the sprite inside the rectangle at its own proportions, centred, instead of stretching
    // it. Ignored for sliced pictures, which are meant to stretch.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

  private:
    Sprite m_sprite;
    Border m_border;
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::None;
    bool m_preserveAspect = false;
};

}  // namespace engine::ui
