#pragma once

#include <functional>

#include "engine/math/Vec2.h"

namespace engine {

// The UI's "is this pointer over a control" test. The UI layer installs the hook; until then no
// pointer is over a control.
class EventSystem {
  public:
    using Hook = std::function<bool(Vec2 screenPosition)>;

    // For a touch: its finger id; for the mouse: -1.
    static bool IsPointerOverGameObject(int pointerId = -1);
    static void SetRaycastHook(Hook hook) { s_hook = std::move(hook); }

  private:
    static inline Hook s_hook{};
};

}  // namespace engine
