/*
 * Runs one cannon button of the shop: a press buys the item unless it is owned, then puts it on
 * the cannon and records it in the profile. Set-up has to come first, as it finds the shop menu
 * and stores the ID and sprites that later calls use. The menu holds the active button, through
 * which one item hands over to the next.
 */
#include "progression/UnlockableShooter.h"

#include "core/GameManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "shooter/ShooterLook.h"
#include "ui/ShooterSettings.h"

namespace progression {

void UnlockableShooter::SetShooterProperties(const engine::Sprite& shooterSprite,
                                             const engine::Sprite& lockedSprite,
                                             const engine::Sprite& bulletSprite, int id,
                                             int price) {
    m_shooterSettings = FindObjectOfType<ui::ShooterSettings>();
    m_shooterStyle = shooterSprite;
    m_unlockedSprite = shooterSprite;  // an owned cannon shows itself
    m_lockedSprite = lockedSprite;
    if (engine::ui::Image* image = m_itemImage.Get()) image->SetSprite(lockedSprite);
    m_shooterBulletStyle = bulletSprite;
    m_itemID = id;
    m_itemPrice = price;
    ShowPrice();
}

void UnlockableShooter::Unlock() {
    core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    // When Buy returns false, the selection stays as it was.
    if (!m_isUnlocked && !Buy(profile.UnlockedShooterIDList())) return;
    UseItem();
}

void UnlockableShooter::ShowAsSelected() {
    m_isUnlocked = true;
    ShowUnlocked();
    if (ui::ShooterSettings* shop = m_shooterSettings.Get()) shop->SetActiveShooterButton(this);
    Select();
}

void UnlockableShooter::UseItem() {
    ui::ShooterSettings* shop = m_shooterSettings.Get();
    if (shop) {
        // Deselecting comes before Select, so pressing the item already in use still ends with it
        // selected.
        if (UnlockableShooter* active = shop->ActiveShooterButton()) active->DeUseItem();
        shop->SetActiveShooterButton(this);
    }
    Select();
    core::GameManager* manager = core::GameManager::Instance();
    if (shooter::Shooter* gun = manager->ActiveShooter())
        shooter::ApplyShooterLook(*gun, m_shooterStyle, m_shooterBulletStyle, m_cannonTips);
    manager->PlayerProfile().SetSelectedShooterID(m_itemID);
}

void UnlockableShooter::DeUseItem() {
    Deselect();
}

}  // namespace progression
