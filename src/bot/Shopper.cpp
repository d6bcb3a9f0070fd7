#include "bot/Shopper.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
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

// A decimal number a label shows ("1.1", "12"), or nothing.
std::optional<double> DecimalOn(const engine::ui::Text* label) {
    if (!label || !label->gameObject().ActiveInHierarchy()) return std::nullopt;
    const std::string& text = label->GetText();
    double value = 0.0;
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

// The level the main screen shows, zero-based as the game counts it; 0 when none is shown.
int LevelShown(const engine::World& world) {
    std::optional<long long> level;
    world.ForEachActive<ui::ProgressSummary>([&](const ui::ProgressSummary& s) {
        level = NumberOn(s.m_levelValueField.Get());
        return true;
    });
    return level && *level > 0 ? static_cast<int>(*level - 1) : 0;
}

struct Offer {
    engine::Vec2 at;
    long long price;
};

// The cheapest item still for sale (its price shown, and not the free one) that `gold` pays for,
// among the buttons of type Item a finger can reach.
template <class Item>
std::optional<Offer> CheapestItem(const engine::World& world, long long gold) {
    std::optional<Offer> tap;
    long long cheapest = LLONG_MAX;
    world.ForEachActive<Item>([&](const Item& item) {
        const std::optional<long long> price = NumberOn(item.m_priceText.Get());
        // The free start is what the bot plays with already: it buys something new.
        if (!price || *price <= 0 || *price > gold || *price >= cheapest) return false;
        if (std::optional<engine::Vec2> at =
                Reachable(item.gameObject().template GetComponent<engine::ui::Button>())) {
            cheapest = *price;
            tap = Offer{*at, *price};
        }
        return false;
    });
    return tap;
}

enum class Upgrade { FireSpeed, Power, Multiplier };

struct UpgradeOffer {
    Upgrade kind;
    Offer offer;
};

// The affordable upgrade that adds the most, as a share of what it adds to now, for each gold
// of its price; nothing when none adds anything.
std::optional<UpgradeOffer> BestUpgrade(const engine::World& world) {
    std::optional<UpgradeOffer> best;
    double bestWorth = 0.0;
    const int level = LevelShown(world);
    world.ForEachActive<progression::UpgradeSettings>([&](const progression::UpgradeSettings& p) {
        // The next values the buttons show, and so the values now.
        const std::optional<double> nextSpeed = DecimalOn(p.m_fireSpeedNextUpgradeValue.Get());
        const std::optional<double> nextPower = DecimalOn(p.m_firePowerNextUpgradeValue.Get());
        const std::optional<double> nextGold = DecimalOn(p.m_goldMultiplierNextUpgradeValue.Get());
        if (!nextSpeed || !nextPower || !nextGold) return false;
        const int speed = static_cast<int>(*nextSpeed) - 1;
        const double power = *nextPower - 0.1;
        const double multiplier = *nextGold - 0.1;
        const std::optional<long long> speedPrice = NumberOn(p.m_fireSpeedPriceText.Get());
        const struct {
            Upgrade kind;
            const engine::Ref<engine::ui::Button>& button;
            const engine::Ref<engine::ui::Text>& price;
            double gain;
        } offers[] = {
            {Upgrade::FireSpeed, p.m_fireSpeedUpgradeButton, p.m_fireSpeedPriceText,
             speedPrice ? Shopper::FireSpeedWorth(speed, power, *speedPrice) : 0.0},
            {Upgrade::Power, p.m_firePowerUpgradeButton, p.m_firePowerPriceText,
             power > 0 ? (power + 0.1) / power - 1.0 : 0.0},
            {Upgrade::Multiplier, p.m_goldMultiplierUpgradeButton, p.m_goldMultiplierPriceText,
             Shopper::MultiplierGain(multiplier, level)},
        };
        for (const auto& offer : offers) {
            const std::optional<long long> price = NumberOn(offer.price.Get());
            if (!price || *price <= 0 || offer.gain <= 1e-9) continue;
            // Fire speed's worth is already per gold of the whole way to its next gain.
            const double worth = offer.kind == Upgrade::FireSpeed
                                     ? offer.gain
                                     : offer.gain / static_cast<double>(*price);
            if (worth <= bestWorth) continue;
            // A button takes presses only while the player can pay its price.
            if (std::optional<engine::Vec2> at = Reachable(offer.button.Get())) {
                bestWorth = worth;
                best = UpgradeOffer{offer.kind, {*at, *price}};
            }
        }
        return false;
    });
    return best;
}

}  // namespace

double Shopper::DamagePerSecond(int fireSpeed, double power) {
    if (fireSpeed <= 0) return 0.0;
    const int volleys = fireSpeed < kFramesPerSecond ? fireSpeed : kFramesPerSecond;
    const int shots = fireSpeed < 35 ? 1 : (fireSpeed < 70 ? 2 : 3);
    return static_cast<double>(volleys) * shots * power;
}

double Shopper::FireSpeedWorth(int fireSpeed, double power, long long price) {
    const double now = DamagePerSecond(fireSpeed, power);
    if (now <= 0.0 || price <= 0) return 0.0;
    // The next fire speed that fires harder may be several purchases away (past one volley a
    // frame, the third cannon at 70): the gain counts against the price of the whole way, each
    // price after the shown one grown by the list's rate.
    double cost = 0.0, next = static_cast<double>(price);
    for (int target = fireSpeed + 1; target <= fireSpeed + kFireSpeedLookahead; ++target) {
        cost += next;
        next = std::ceil(next * kFireSpeedPriceRate);
        const double then = DamagePerSecond(target, power);
        if (then > now) return (then / now - 1.0) / cost;
    }
    return 0.0;
}

double Shopper::MultiplierGain(double multiplier, int level) {
    // A multiplier pays on every level after its purchase: its gain is the mean over the next
    // few, so it is bought a little before the coin count leaves its floor, not only after.
    double gain = 0.0;
    for (int l = level; l < level + kMultiplierHorizon; ++l)
        gain += CoinsPerBlock(multiplier + 0.1, l) / CoinsPerBlock(multiplier, l) - 1.0;
    return gain / kMultiplierHorizon;
}

double Shopper::CoinsPerBlock(double multiplier, int level) {
    // Two coins up to one below the bound, and the bound is at least 4.
    const double bound = std::max(4.0, std::ceil(multiplier * level / 5.0));
    return (2.0 + bound - 1.0) / 2.0;
}

void Shopper::NewVisit(bool afterWin) {
    m_step = Step::Start;
    m_waited = 0;
    m_afterWin = afterWin;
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
            m_step = Step::Upgrades;
            if (main && m_afterWin) {
                m_cannons = m_winVisits++ % 2 == 0;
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
            std::optional<Offer> item =
                m_cannons ? CheapestItem<progression::UnlockableShooter>(world, gold)
                          : CheapestItem<progression::UnlockableBackground>(world, gold);
            if (item) {
                ++m_purchases;
                (m_cannons ? m_spent.cannons : m_spent.backgrounds) += item->price;
                return Tap(item->at);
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
            if (std::optional<UpgradeOffer> best = BestUpgrade(world)) {
                ++m_purchases;
                switch (best->kind) {
                    case Upgrade::FireSpeed:
                        m_spent.fireSpeed += best->offer.price;
                        break;
                    case Upgrade::Power:
                        m_spent.power += best->offer.price;
                        break;
                    case Upgrade::Multiplier:
                        m_spent.multiplier += best->offer.price;
                        break;
                }
                return Tap(best->offer.at);
            }
            m_step = Step::Done;
            return {Action::Kind::Done, {}};
        case Step::Done:
            break;
    }
    return {Action::Kind::Done, {}};
}

}  // namespace bot
