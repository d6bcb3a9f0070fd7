/*
 * Shows or hides the checkmark whenever the value or the checkmark object changes.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == m_isOn) return;
    m_isOn = on;
    ShowCheckmark();
    // Comes last, so listeners find the new value and checkmark in place.
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::SetCheckmark(GameObject* checkmark) {
    m_checkmark = checkmark;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (GameObject* mark = m_checkmark.Get()) mark->SetActive(m_isOn);
}

}  // namespace engine::ui
