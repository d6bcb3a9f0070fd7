#include "ui/ShopMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"

namespace ui {

void ShopMenu::StartMenuOperations() {
    if (!c_menuOperations) c_menuOperations = StartCoroutine(CMenuOperations());
}

engine::Routine ShopMenu::CMenuOperations() {
    float timer = 0.0f;
    engine::ui::UIGroup* group = m_menuGroup.Get();
    if (m_menuState == MenuState::Closed) {
        while (group && group->Alpha() < 1.0f) {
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

void ShopMenu::RegisterEventListeners() {
    engine::Ref<ShopMenu> self = this;
    if (engine::ui::Button* close = m_confirmAndCloseButton.Get())
        close->OnClick().AddListener([self] {
            if (self) self->StartMenuOperations();
        });
}

void ShopMenu::RemoveEventListeners() {
    if (engine::ui::Button* close = m_confirmAndCloseButton.Get())
        close->OnClick().RemoveAllListeners();
}

}  // namespace ui
