/*
 * Keeps the background shop's selected button in a Ref, which each new selection overwrites and
 * the getter reads.
 */
#include "ui/BackgroundSettings.h"

#include "progression/UnlockableBackground.h"

namespace ui {

progression::UnlockableBackground* BackgroundSettings::ActiveBackgroundButton() const {
    return m_activeBackground.Get();
}

void BackgroundSettings::SetActiveBackgroundButton(progression::UnlockableBackground* button) {
    m_activeBackground = button;
}

}  // namespace ui
