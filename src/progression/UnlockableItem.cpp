/*
 * Keeps a shop button's owned and selected flags in step with its picture, price label and
 * outline, and takes the payment. An empty widget reference is skipped, while the flags still
 * change.
 */
#include "progression/UnlockableItem.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace progression {

engine::GameObject* UnlockableItem::SelectionOutline() const {
    return m_selectionOutline.Get();
}

void UnlockableItem::UnlockWithoutGoldSpending() {
    m_isUnlocked = true;
    ShowUnlocked();
}

void UnlockableItem::ShowUnlocked() {
    if (engine::ui::Image* image = m_itemImage.Get()) image->SetSprite(m_unlockedSprite);
    // An owned item has nothing left to pay.
    if (engine::ui::Text* price = m_priceText.Get()) price->gameObject().SetActive(false);
}

void UnlockableItem::ShowPrice() {
    if (engine::ui::Text* price = m_priceText.Get()) price->SetNumber(m_itemPrice);
}

bool UnlockableItem::Buy(std::vector<int>& unlockedIDs) {
    core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    // Gold equal to the price is enough: with 100 gold, a price of 100 passes and 101 returns
    // false.
    if (profile.Gold() < m_itemPrice) return false;
    m_isUnlocked = true;
    ShowUnlocked();
    profile.SpendGold(m_itemPrice);
    // Nothing here looks for the ID in the list first, so callers must buy only while the item is
    // locked.
    unlockedIDs.push_back(m_itemID);
    return true;
}

void UnlockableItem::Select() {
    m_isInUsing = true;
    if (engine::GameObject* outline = m_selectionOutline.Get()) outline->SetActive(true);
}

void UnlockableItem::Deselect() {
    m_isInUsing = false;
    if (engine::GameObject* outline = m_selectionOutline.Get()) outline->SetActive(false);
}

}  // namespace progression
