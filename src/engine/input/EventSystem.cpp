/*
 * Tells whether a pointer is over a control by finding its screen position and handing that to the
 * installed hook.
 */
#include "engine/input/EventSystem.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (!m_hook) return false;
    if (pointerId < 0) return m_hook(m_input.MousePosition());
    for (int i = 0; i < m_input.TouchCount(); ++i) {
        Touch t = m_input.GetTouch(i);
        if (t.fingerId == pointerId) return m_hook(t.position);
    }
    return false;
}

}  // namespace engine
