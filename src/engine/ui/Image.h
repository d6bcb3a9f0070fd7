#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// A UI picture; with a fill method it shows only a share (0 to 1) of itself.
class Image : public Component {
    ENGINE_COMPONENT(Image)
  public:
    enum class FillMethod { None, Horizontal, Radial360 };

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite& s) { m_sprite = s; }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) {
        m_fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool t) { m_raycastTarget = t; }

  private:
    Sprite m_sprite;
    Color m_color = Color::White();
    float m_fillAmount = 1.0f;
    FillMethod m_fillMethod = FillMethod::None;
    bool m_raycastTarget = true;
};

}  // namespace engine::ui
