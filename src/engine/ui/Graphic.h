#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// Something a canvas draws: a colour, and whether it catches pointers (a raycast target). Buttons
// and toggles lay a state tint (pressed, disabled) over the colour the game sets, so the game's
// own colour changes and the press feedback never overwrite each other.
class Graphic : public Component {
  public:
    Color GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    Color StateTint() const { return m_stateTint; }
    void SetStateTint(const Color& tint) { m_stateTint = tint; }
    // The colour drawn: the game's colour times the state tint.
    Color DrawColor() const {
        return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
                m_color.a * m_stateTint.a};
    }

  protected:
    explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}

  private:
    Color m_color = Color::White();
    Color m_stateTint = Color::White();
    bool m_raycastTarget;
};

}  // namespace engine::ui
