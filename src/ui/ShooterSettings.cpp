/*
 * Keeps the shop's current button in a Ref, where setting another replaces the one before.
 */
#include "ui/ShooterSettings.h"

#include "progression/UnlockableShooter.h"

namespace ui {

progression::UnlockableShooter* ShooterSettings::ActiveShooterButton() const {
    return m_activeShooter.Get();
}

void ShooterSettings::SetActiveShooterButton(progression::UnlockableShooter* button) {
    m_activeShooter = button;
}

}  // namespace ui
