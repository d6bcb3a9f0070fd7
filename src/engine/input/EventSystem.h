#pragma once

#include <functional>

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"

namespace engine {

// One world's "is this pointer over a control" test (`GetWorld().GetEventSystem()`), on that
// world's input. The UI layer installs the hook; until then no pointer is over a control.
class EventSystem {
  public:
    using Hook = std::function<bool(Vec2 screenPosition)>;

    explicit EventSystem(const Input& input) : m_input(input) {}

    // For a touch: its finger id; for the mouse: -1. False for a finger not down this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void SetRaycastHook(Hook hook) { m_hook = std::move(hook); }

  private:
    const Input& m_input;
    Hook m_hook{};
};

}  // namespace engine
