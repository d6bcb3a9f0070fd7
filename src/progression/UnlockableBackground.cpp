#include "progression/UnlockableBackground.h"

#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "progression/UnlockableManager.h"
#include "scenery/BackgroundController.h"

namespace progression {

void UnlockableBackground::SetBackgroundProperties(const scenery::Background& background, int id,
                                                   int price) {
    m_background = background;
    m_unlockedSprite = background.UnlockedSprite();
    m_itemID = id;
    m_itemPrice = price;
    ShowPrice();
}

void UnlockableBackground::Unlock() {
    core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    if (!m_isUnlocked && !Buy(profile.UnlockedBackgroundIDList())) return;
    UseItem();
}

void UnlockableBackground::UseItem() {
    UnlockableManager* shop = m_shop ? m_shop.Get() : UnlockableManager::Instance();
    if (UnlockableBackground* active = shop->ActiveBackgroundButton()) active->DeUseItem();
    shop->SetActiveBackgroundButton(this);
    Select();
    if (auto* controller = engine::FindObjectOfType<scenery::BackgroundController>())
        controller->SetBackground(m_background);
    core::GameManager* manager = core::GameManager::Instance();
    manager->SetActiveBackground(m_background);
    manager->PlayerProfile().SetSelectedBackgroundID(m_itemID);
}

void UnlockableBackground::DeUseItem() {
    Deselect();
}

}  // namespace progression
