#pragma once

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A control the player presses: a button, a toggle. It responds only while it is interactable,
// active and enabled, and every UI group above it is interactable. Its target graphic (by default
// the graphic on its own object) shows its state through the graphic's state tint: white
// normally, the pressed tint while a pointer that went down on it is still over it, the disabled
// tint while it does not respond.
class Selectable : public Component {
  public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Whether a click now would count.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    Color PressedTint() const { return m_pressedTint; }
    void SetPressedTint(const Color& tint) { m_pressedTint = tint; }
    Color DisabledTint() const { return m_disabledTint; }
    void SetDisabledTint(const Color& tint) { m_disabledTint = tint; }

    // A pointer went down and came up on this control; the event system calls it only while
    // the control is interactable.
    virtual void OnPointerClick() = 0;

    // Brings the target graphic's tint up to date with the control's state.
    void RefreshTint();

    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    // Catches changes the control is not told about: a UI group above it turned off.
    void LateUpdate() override { RefreshTint(); }

  private:
    Ref<Graphic> m_target;
    Color m_pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    bool m_interactable = true;
};

}  // namespace engine::ui
