/*
 * Runs a background's shop button: a tap reaches Unlock, which pays through Buy when the item is
 * locked and then applies it in UseItem. ShowAsSelected marks the button without applying
 * anything. The shop menu's record of the active button is what lets a new selection switch the
 * old one off.
 */
#include "progression/UnlockableBackground.h"

#include "core/GameManager.h"
#include "engine/scene/World.h"
#include "scenery/BackgroundController.h"
#include "ui/BackgroundSettings.h"

namespace progression {

void UnlockableBackground::SetBackgroundProperties(const scenery::Background& background, int id,
                                                   int price) {
    m_backgroundSettings = FindObjectOfType<ui::BackgroundSettings>();
    m_background = background;
    m_unlockedSprite = background.UnlockedSprite();
    m_itemID = id;
    m_itemPrice = price;
    ShowPrice();
}

void UnlockableBackground::Unlock() {
    core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    // An owned item skips Buy, so it is paid for once; a refused purchase leaves the current
    // selection alone.
    if (!m_isUnlocked && !Buy(profile.UnlockedBackgroundIDList())) return;
    UseItem();
}

void UnlockableBackground::ShowAsSelected() {
    m_isUnlocked = true;
    ShowUnlocked();
    if (ui::BackgroundSettings* shop = m_backgroundSettings.Get())
        shop->SetActiveBackgroundButton(this);
    Select();
}

void UnlockableBackground::UseItem() {
    ui::BackgroundSettings* shop = m_backgroundSettings.Get();
    if (shop) {
        // Deselecting comes before Select(): a tap on the button already in use clears its
        // outline, and Select() puts it back.
        if (UnlockableBackground* active = shop->ActiveBackgroundButton()) active->DeUseItem();
        shop->SetActiveBackgroundButton(this);
    }
    Select();
    if (auto* controller = FindObjectOfType<scenery::BackgroundController>())
        controller->SetBackground(m_background);
    core::GameManager* manager = core::GameManager::Instance();
    manager->SetActiveBackground(m_background);
    manager->PlayerProfile().SetSelectedBackgroundID(m_itemID);
}

void UnlockableBackground::DeUseItem() {
    Deselect();
}

}  // namespace progression
