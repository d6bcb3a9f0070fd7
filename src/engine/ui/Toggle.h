#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off control: a click flips it. Its checkmark object is active exactly while it is on.
class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle)
  public:
    bool IsOn() const { return m_isOn; }
    // Sets the value; a change tells the value-changed listeners unless `notify` is false (for
    // showing a saved setting without acting on it again).
    void SetIsOn(bool on, bool notify = true);
    Event<bool>& OnValueChanged() { return m_onValueChanged; }

    GameObject* Checkmark() const { return m_checkmark.Get(); }
    void SetCheckmark(GameObject* checkmark);

    void OnPointerClick() override { SetIsOn(!m_isOn); }
    void Awake() override { ShowCheckmark(); }

  private:
    void ShowCheckmark();

    Ref<GameObject> m_checkmark;
    Event<bool> m_onValueChanged;
    bool m_isOn = false;
};

}  // namespace engine::ui
