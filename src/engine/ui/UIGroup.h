#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Settings shared by a UI object and everything under it: an alpha that multiplies every colour
// drawn (to fade a whole panel), whether its pictures catch pointers, and whether its buttons
// and toggles respond. A group that does not block raycasts, or is not interactable, lets
// pointers through to what lies below, down to the game field.
class UIGroup : public Component {
    ENGINE_COMPONENT(UIGroup)
  public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha > 0.0f ? (alpha < 1.0f ? alpha : 1.0f) : 0.0f; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

  private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
};

}  // namespace engine::ui
