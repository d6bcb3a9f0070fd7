#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that reports clicks: a pointer (a finger, or the left mouse button) that goes down
// on it and comes up on it again, the button being the first control above the topmost raycast
// target under the pointer both times.
class Button : public Selectable {
    ENGINE_COMPONENT(Button)
  public:
    Event<>& OnClick() { return m_onClick; }

    void OnPointerClick() override { m_onClick.Invoke(); }

  private:
    Event<> m_onClick;
};

}  // namespace engine::ui
