/*
 * Fades a shop panel in or out with one coroutine, whose direction comes from the state it finds
 * at its start. Its handle blocks a second fade and also tells Update to keep the offers current
 * while the panel moves. The state changes after the fade, and the close button is listened to
 * from then until the next closing begins.
 */
#include "ui/ShopMenu.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "progression/UnlockableItem.h"

namespace ui {

void ShopMenu::StartMenuOperations() {
    if (!c_menuOperations) c_menuOperations = StartCoroutine(CMenuOperations());
}

engine::Routine ShopMenu::CMenuOperations() {
    float timer = 0.0f;
    engine::ui::UIGroup* group = m_menuGroup.Get();
    if (m_menuState == MenuState::Closed) {
        ShowOffers();
        while (group && group->Alpha() < 1.0f) {
            // With a step of 0.06 the timer passes 1 at the 17th frame, at about 1.02; the exact
            // end value is set after the loop.
            timer += kFadeStep;
            group->SetAlpha(timer);
            co_await engine::WaitForEndOfFrame{};
            group = m_menuGroup.Get();
        }
        if (group) {
            group->SetBlocksRaycasts(true);
            group->SetAlpha(1.0f);
        }
        m_menuState = MenuState::Open;
        RegisterEventListeners();
    } else {
        // Comes first, so the close button stops answering before the panel starts to vanish.
        RemoveEventListeners();
        while (group && group->Alpha() > 0.0f) {
            timer += kFadeStep;
            group->SetAlpha(1.0f - timer);
            co_await engine::WaitForEndOfFrame{};
            group = m_menuGroup.Get();
        }
        if (group) {
            group->SetBlocksRaycasts(false);
            group->SetAlpha(0.0f);
        }
        m_menuState = MenuState::Closed;
    }
    c_menuOperations.Reset();
}

void ShopMenu::Update() {
    // A purchase changes the gold and what is affordable: kept current while the shop is seen.
    if (m_menuState == MenuState::Open || c_menuOperations) ShowOffers();
}

void ShopMenu::ShowOffers() {
    core::GameManager* manager = core::GameManager::Instance();
    if (!manager) return;
    const int gold = manager->PlayerProfile().Gold();
    if (engine::ui::Text* text = m_goldText.Get()) text->SetNumber(gold);
    engine::GameObject* grid = m_itemGrid.Get();
    if (!grid) return;
    for (engine::GameObject* cell : grid->transform().Children()) {
        const auto* item = cell->GetComponent<progression::UnlockableItem>();
        auto* button = cell->GetComponent<engine::ui::Button>();
        // Gold equal to the price is enough: with 100 gold, a locked item at 100 takes a tap and
        // one at 101 does not.
        if (item && button) button->SetInteractable(item->IsUnlocked() || gold >= item->Price());
    }
}

void ShopMenu::RegisterEventListeners() {
    engine::Ref<ShopMenu> self = this;
    if (engine::ui::Button* close = m_confirmAndCloseButton.Get())
        close->OnClick().AddListener([self] {
            if (self) self->StartMenuOperations();
        });
}

// Clears the button's whole listener list, so reopening the shop does not stack up a second close
// listener; a listener added elsewhere goes too.
void ShopMenu::RemoveEventListeners() {
    if (engine::ui::Button* close = m_confirmAndCloseButton.Get())
        close->OnClick().RemoveAllListeners();
}

}  // namespace ui
