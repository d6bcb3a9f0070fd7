#include "bot/Shopper.h"

#include <charconv>
#include <climits>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableShooter.h"
#include "progression/UpgradeSettings.h"
#include "ui/BackgroundSettings.h"
#include "ui/MainUIController.h"
#include "ui/ProgressSummary.h"
#include "ui/ShooterSettings.h"

namespace bot {

namespace {

// A menu that does not open or close within this many frames is given up on for this visit.
constexpr int kPatienceFrames = 240;

// The number a label shows, or nothing for a dash, a hidden label or anything not a number.
std::optional<long long> NumberOn(const engine::ui::Text* label) {
    if (!label || !label->gameObject().ActiveInHierarchy()) return std::nullopt;
    const std::string& text = label->GetText();
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The centre of a control that a tap there would press, or nothing when something covers it.
std::optional<engine::Vec2> Reachable(const engine::ui::Selectable* control) {
    if (!control || !control->IsInteractable()) return std::nullopt;
    const auto* rect = control->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Vec2 centre = rect->ScreenRect().Center();
    if (engine::ui::UIEventSystem::ControlAt(control->GetWorld(), centre) != control)
        return std::nullopt;
    return centre;
}

const ui::MainUIController* MainScreen(const engine::World& world) {
    const ui::MainUIController* found = nullptr;
    world.ForEachActive<ui::MainUIController>([&](const ui::MainUIController& m) {
        found = &m;
        return true;
    });
    return found;
}

// The gold the main screen shows; the profile's when no summary is up.
long long GoldShown(const engine::World& world) {
    std::optional<long long> gold;
    world.ForEachActive<ui::ProgressSummary>([&](const ui::ProgressSummary& s) {
        gold = NumberOn(s.m_goldValueField.Get());
        return true;
    });
    return gold ? *gold : core::GameManager::Instance()->PlayerProfile().Gold();
}

const ui::ShopMenu* ShopOf(const ui::MainUIController& main, bool cannons) {
    return cannons ? static_cast<const ui::ShopMenu*>(main.m_shooterSettings.Get())
                   : static_cast<const ui::ShopMenu*>(main.m_bgSettings.Get());
}

bool Settled(const ui::ShopMenu& shop, ui::ShopMenu::MenuState state) {
    return !shop.IsMoving() && shop.CurrentMenuState() == state;
}

// The cheapest item still for sale (its price shown, and not the free one) that `gold` pays for,
// among the buttons of type Item a finger can reach.
template <class Item>
std::optional<engine::Vec2> CheapestItem(const engine::World& world, long long gold) {
    std::optional<engine::Vec2> tap;
    long long cheapest = LLONG_MAX;
    world.ForEachActive<Item>([&](const Item& item) {
        const std::optional<long long> price = NumberOn(item.m_priceText.Get());
        // The free start is what the bot plays with already: it buys something new.
        if (!price || *price <= 0 || *price > gold || *price >= cheapest) return false;
        if (std::optional<engine::Vec2> at =
                Reachable(item.gameObject().template GetComponent<engine::ui::Button>())) {
            cheapest = *price;
            tap = at;
        }
        return false;
    });
    return tap;
}

std::optional<engine::Vec2> CheapestUpgrade(const engine::World& world) {
    std::optional<engine::Vec2> tap;
    long long cheapest = LLONG_MAX;
    world.ForEachActive<progression::UpgradeSettings>([&](const progression::UpgradeSettings& p) {
        const struct {
            const engine::Ref<engine::ui::Button>& button;
            const engine::Ref<engine::ui::Text>& price;
        } offers[] = {{p.m_fireSpeedUpgradeButton, p.m_fireSpeedPriceText},
                      {p.m_firePowerUpgradeButton, p.m_firePowerPriceText},
                      {p.m_goldMultiplierUpgradeButton, p.m_goldMultiplierPriceText}};
        for (const auto& offer : offers) {
            const std::optional<long long> price = NumberOn(offer.price.Get());
            if (!price || *price >= cheapest) continue;
            // A button takes presses only while the player can pay its price.
            if (std::optional<engine::Vec2> at = Reachable(offer.button.Get())) {
                cheapest = *price;
                tap = at;
            }
        }
        return false;
    });
    return tap;
}

}  // namespace

void Shopper::NewVisit() {
    m_step = Step::Start;
    m_waited = 0;
}

Shopper::Action Shopper::Tap(engine::Vec2 at) {
    m_waited = 0;
    return {Action::Kind::Tap, at};
}

Shopper::Action Shopper::Wait(const engine::World& world) {
    if (++m_waited < kPatienceFrames) return {Action::Kind::Wait, {}};
    // The menu is stuck, or covered: forget it for this visit and go on with the upgrades.
    m_waited = 0;
    m_step = Step::Upgrades;
    return Next(world);
}

Shopper::Action Shopper::Next(const engine::World& world) {
    const ui::MainUIController* main = MainScreen(world);
    switch (m_step) {
        case Step::Start: {
            const int visit = m_visits++;
            m_step = Step::Upgrades;
            if (main && visit % 2 == 1) {
                m_cannons = (visit / 2) % 2 == 0;
                m_step = Step::OpenShop;
            }
            return Next(world);
        }
        case Step::OpenShop: {
            const ui::ShopMenu* shop = main ? ShopOf(*main, m_cannons) : nullptr;
            if (!shop) {
                m_step = Step::Upgrades;
                return Next(world);
            }
            if (Settled(*shop, ui::ShopMenu::MenuState::Open)) {
                m_step = Step::PickItem;
                return Next(world);
            }
            if (Settled(*shop, ui::ShopMenu::MenuState::Closed)) {
                const engine::ui::Button* opener = m_cannons
                                                       ? main->m_shooterSettingsButton.Get()
                                                       : main->m_backgroundSettingsButton.Get();
                if (std::optional<engine::Vec2> at = Reachable(opener)) return Tap(*at);
            }
            return Wait(world);
        }
        case Step::PickItem: {
            m_step = Step::CloseShop;
            const long long gold = GoldShown(world);
            std::optional<engine::Vec2> at =
                m_cannons ? CheapestItem<progression::UnlockableShooter>(world, gold)
                          : CheapestItem<progression::UnlockableBackground>(world, gold);
            if (at) {
                ++m_purchases;
                return Tap(*at);
            }
            return Next(world);
        }
        case Step::CloseShop: {
            const ui::ShopMenu* shop = main ? ShopOf(*main, m_cannons) : nullptr;
            if (!shop || Settled(*shop, ui::ShopMenu::MenuState::Closed)) {
                m_step = Step::Upgrades;
                return Next(world);
            }
            if (Settled(*shop, ui::ShopMenu::MenuState::Open))
                if (std::optional<engine::Vec2> at = Reachable(shop->m_confirmAndCloseButton.Get()))
                    return Tap(*at);
            return Wait(world);
        }
        case Step::Upgrades:
            if (std::optional<engine::Vec2> at = CheapestUpgrade(world)) {
                ++m_purchases;
                return Tap(*at);
            }
            m_step = Step::Done;
            return {Action::Kind::Done, {}};
        case Step::Done:
            break;
    }
    return {Action::Kind::Done, {}};
}

}  // namespace bot
