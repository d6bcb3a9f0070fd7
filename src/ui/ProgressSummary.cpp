/*
 * Copies three figures from the player profile into their text fields each frame, skipping a
 * missing field.
 */
#include "ui/ProgressSummary.h"

#include "core/GameManager.h"
#include "engine/ui/Text.h"

namespace ui {

void ProgressSummary::Update() {
    const core::Player& player = core::GameManager::Instance()->PlayerProfile();
    if (engine::ui::Text* gold = m_goldValueField.Get()) gold->SetNumber(player.Gold());
    // The profile counts levels from 0; widening first keeps the addition from overflowing an int.
    if (engine::ui::Text* level = m_levelValueField.Get())
        level->SetNumber(static_cast<long long>(player.Level()) + 1);
    if (engine::ui::Text* best = m_bestValueField.Get()) best->SetNumber(player.HighestScore());
}

}  // namespace ui
