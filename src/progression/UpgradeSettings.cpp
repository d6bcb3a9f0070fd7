/*
 * Sells three upgrades from price lists, each indexed by a level taken from the player's profile.
 * Awake builds the lists and levels that the other steps read, OnEnable connects the buttons and
 * sets which can be pressed, and Start fills in the texts. A purchase looks up the price, checks
 * and spends the gold, raises the profile's value and the panel's level, then redraws. The level
 * is a copy kept beside the profile's value, so the two must move together.
 */
#include "progression/UpgradeSettings.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"

namespace progression {

namespace {
constexpr float kStep = 0.1f;  // fire power and gold multiplier gained per purchase
}  // namespace

std::vector<int> UpgradeSettings::MakePriceList(int initialPrice, float priceIncrementRate) {
    std::vector<int> prices(kPriceCount);
    prices[0] = initialPrice;
    for (size_t i = 1; i < prices.size(); ++i) {
        // The product in single precision: in double the fire power list would read 188 at
        // index 27 instead of 187.
        const float product = static_cast<float>(prices[i - 1]) * priceIncrementRate;
        // The rounded price, not the exact product, feeds the next entry: from 5 at rate 1.15 come
        // 5.75, so 6, then 6.9, so 7, then 8.05, so 9.
        prices[i] = core::SaturatingCeil(product);
    }
    return prices;
}

// A value of 1 divides to 10 and is level 0, and 1.1 is level 1. A value of 0.5 gives -5, for
// which PriceAt finds no price.
int UpgradeSettings::LevelOf(float value) {
    const float quotient = value / kStep;
    // NaN has no ceiling, so it becomes the lowest int, a level outside the list.
    if (std::isnan(quotient)) return core::kIntMin;
    return core::SaturatingSub(core::SaturatingCeil(quotient), 10);
}

std::string UpgradeSettings::ValueText(float value) {
    char text[32];
    // Seven digits hide the float's rounding error: 1.1 is held as about 1.10000002 and prints as
    // 1.1. Even a long result such as -1.234567e-38 fits the buffer.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string UpgradeSettings::NextValueText(float value) {
    return ValueText(value + kStep);
}

// ---- Rows --------------------------------------------------------------------------------------

UpgradeSettings::Row UpgradeSettings::FireSpeedRow() {
    // The row points at the members themselves, so it reads the level as it is now and PriceAt can
    // set the warned flag through it. It must not outlive the panel.
    return {"fire speed",          &m_fireSpeedUpgradePrices,
            &m_currentFireSpeed,   &m_fireSpeedUpgradeButton,
            &m_fireSpeedPriceText, &m_fireSpeedWarned};
}
UpgradeSettings::Row UpgradeSettings::FirePowerRow() {
    return {"fire power",          &m_firePowerUpgradePrices,
            &m_currentFirePower,   &m_firePowerUpgradeButton,
            &m_firePowerPriceText, &m_firePowerWarned};
}
UpgradeSettings::Row UpgradeSettings::GoldMultiplierRow() {
    return {"gold multiplier",          &m_goldMultiplierUpgradePrices,
            &m_currentGoldMultiplier,   &m_goldMultiplierUpgradeButton,
            &m_goldMultiplierPriceText, &m_goldMultiplierWarned};
}

int UpgradeSettings::PriceAt(const Row& row) {
    const int level = *row.level;
    // Levels 0 to 999 have a price. A purchase at 999 moves the level to 1000, after which the
    // price text shows a dash and the button goes off.
    if (level >= 0 && static_cast<size_t>(level) < row.prices->size())
        return (*row.prices)[static_cast<size_t>(level)];
    // PriceAt runs several times per refresh, so without this flag one bad level would fill the
    // log.
    if (!*row.warned) {
        *row.warned = true;
        engine::Log::Warning("The " + std::string(row.name) + " upgrade level " +
                             std::to_string(level) + " is outside its price list (0 to " +
                             std::to_string(kPriceCount - 1) + "); its button is disabled.");
    }
    return -1;
}

void UpgradeSettings::ShowPrice(const Row& row) {
    engine::ui::Text* text = row.priceText->Get();
    if (!text) return;
    const int price = PriceAt(row);
    if (price < 0)
        text->SetText("-");
    else
        text->SetNumber(price);
}

int UpgradeSettings::Gold() {
    return m_gameManager->PlayerProfile().Gold();
}

// This can turn a button back on, which the refresh after a purchase cannot, so gold gained
// meanwhile counts the next time the panel is enabled.
void UpgradeSettings::SetAffordable(const Row& row) {
    engine::ui::Button* button = row.button->Get();
    if (!button) return;
    const int price = PriceAt(row);
    // Gold equal to the price is enough: 10 gold pays a price of 10 and leaves 0. The sign is
    // tested too, because a price of -1 would otherwise look affordable.
    button->SetInteractable(price >= 0 && Gold() >= price);
}

void UpgradeSettings::DisableIfUnaffordable(const Row& row) {
    engine::ui::Button* button = row.button->Get();
    if (!button) return;
    const int price = PriceAt(row);
    if (price < 0 || price > Gold()) button->SetInteractable(false);
}

// All three rows are checked because they draw on the same gold: buying one upgrade can put the
// others out of reach.
void UpgradeSettings::RefreshButtons() {
    DisableIfUnaffordable(FireSpeedRow());
    DisableIfUnaffordable(FirePowerRow());
    DisableIfUnaffordable(GoldMultiplierRow());
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void UpgradeSettings::Awake() {
    m_gameManager = core::GameManager::Instance();
    m_fireSpeedUpgradePrices = MakeFireSpeedPrices();
    m_firePowerUpgradePrices = MakeFirePowerPrices();
    m_goldMultiplierUpgradePrices = MakeGoldMultiplierPrices();
    const core::Player& profile = m_gameManager->PlayerProfile();
    // Fire speed is its own level: the list is indexed by shots a second, not by purchases.
    m_currentFireSpeed = profile.FireSpeed();
    // These two levels are worked out from the stored values only here; afterwards each purchase
    // counts its level up by one.
    m_currentFirePower = LevelOf(profile.BulletPower());
    m_currentGoldMultiplier = LevelOf(profile.GoldDropMultiplier());
}

void UpgradeSettings::OnEnable() {
    RegisterEventHandlers();
    SetAffordable(FireSpeedRow());
    SetAffordable(FirePowerRow());
    SetAffordable(GoldMultiplierRow());
}

// Undoes the registration made in OnEnable. Without this pairing, enabling the panel twice would
// leave two listeners, and one press would buy twice.
void UpgradeSettings::OnDisable() {
    RemoveEventHandlers();
}

void UpgradeSettings::Start() {
    ShowPrice(FireSpeedRow());
    ShowPrice(FirePowerRow());
    ShowPrice(GoldMultiplierRow());
    ShowValues();
}

void UpgradeSettings::ShowValues() {
    const core::Player& profile = m_gameManager->PlayerProfile();
    // Widened before adding 1, so a fire speed at the top of the int range does not overflow.
    if (auto* text = m_fireSpeedNextUpgradeValue.Get())
        text->SetNumber(static_cast<long long>(m_currentFireSpeed) + 1);
    if (auto* text = m_fireSpeedCurrentValue.Get())
        text->SetText(m_currentValueLead + std::to_string(m_currentFireSpeed));
    if (auto* text = m_firePowerNextUpgradeValue.Get())
        text->SetText(NextValueText(profile.BulletPower()));
    if (auto* text = m_firePowerCurrentValue.Get())
        text->SetText(m_currentValueLead + ValueText(profile.BulletPower()));
    if (auto* text = m_goldMultiplierNextUpgradeValue.Get())
        text->SetText(NextValueText(profile.GoldDropMultiplier()));
    if (auto* text = m_goldMultiplierCurrentValue.Get())
        text->SetText(m_currentValueLead + ValueText(profile.GoldDropMultiplier()));
}

void UpgradeSettings::RegisterEventHandlers() {
    // The listener keeps its own copy of this Ref and looks the panel up at each press, so it does
    // nothing when the Ref gives no panel.
    engine::Ref<UpgradeSettings> self = this;
    auto bind = [&self](engine::Ref<engine::ui::Button>& button,
                        void (UpgradeSettings::*handler)()) {
        if (engine::ui::Button* b = button.Get())
            b->OnClick().AddListener([self, handler] {
                if (UpgradeSettings* panel = self.Get()) (panel->*handler)();
            });
    };
    bind(m_fireSpeedUpgradeButton, &UpgradeSettings::OnClickUpgradeFireSpeedButton);
    bind(m_firePowerUpgradeButton, &UpgradeSettings::OnClickUpgradeFirePowerButton);
    bind(m_goldMultiplierUpgradeButton, &UpgradeSettings::OnClickUpgradeGoldMultiplierButton);
}

void UpgradeSettings::RemoveEventHandlers() {
    // This empties the button's whole click list, so a listener added to it by another class would
    // go too.
    for (auto* button :
         {&m_fireSpeedUpgradeButton, &m_firePowerUpgradeButton, &m_goldMultiplierUpgradeButton})
        if (engine::ui::Button* b = button->Get()) b->OnClick().RemoveAllListeners();
}

// ---- Purchases ---------------------------------------------------------------------------------
// A button takes presses only while its price was affordable when the panel was enabled; gold
// spent since (in a shop over the main screen) could leave one pressable that the player can no
// longer pay, and the balance would go below zero. So each purchase checks the gold again and,
// when it falls short, only takes the button away. A level outside its list has no price, and so
// nothing to buy.

void UpgradeSettings::OnClickUpgradeFireSpeedButton() {
    // The price is read before the level moves. At fire speed 3 the charge is 9; the level then
    // becomes 4 and ShowPrice writes 11.
    const int price = PriceAt(FireSpeedRow());
    core::Player& profile = m_gameManager->PlayerProfile();
    if (price < 0 || price > profile.Gold()) return RefreshButtons();
    shooter::Shooter* shooter = m_gameManager->ActiveShooter();
    profile.SpendGold(price);
    // The profile is raised before the cannon is set, because the cannon is given the profile's
    // new value.
    profile.IncreaseFireSpeed(1);
    if (shooter) shooter->SetFireSpeed(profile.FireSpeed());
    ++m_currentFireSpeed;
    ShowValues();
    ShowPrice(FireSpeedRow());
    if (shooter) shooter->SetFireSpeed(profile.FireSpeed());
    // More shots a second need more bullets in flight than the pool made at start holds.
    if (auto* controller = FindObjectOfType<shooter::ShooterController>())
        controller->FitToFireSpeed();
    // Gold and level have both changed by now, so this compares what is left with the next price.
    RefreshButtons();
}

void UpgradeSettings::OnClickUpgradeFirePowerButton() {
    const int price = PriceAt(FirePowerRow());
    core::Player& profile = m_gameManager->PlayerProfile();
    if (price < 0 || price > profile.Gold()) return RefreshButtons();
    shooter::Shooter* shooter = m_gameManager->ActiveShooter();
    profile.SpendGold(price);
    profile.IncreaseFirePower(kStep);
    if (shooter) shooter->SetPower(profile.BulletPower());
    // Counted up instead of derived again through LevelOf, whose ceiling could skip a level on a
    // slightly high float.
    ++m_currentFirePower;
    ShowValues();
    ShowPrice(FirePowerRow());
    if (shooter) shooter->SetPower(profile.BulletPower());
    RefreshButtons();
}

void UpgradeSettings::OnClickUpgradeGoldMultiplierButton() {
    const int price = PriceAt(GoldMultiplierRow());
    core::Player& profile = m_gameManager->PlayerProfile();
    if (price < 0 || price > profile.Gold()) return RefreshButtons();
    profile.SpendGold(price);
    profile.IncreaseGoldMultiplier(kStep);
    ++m_currentGoldMultiplier;
    ShowValues();
    ShowPrice(GoldMultiplierRow());
    // Written after the profile is raised, so the stored preference is the multiplier just bought.
    GetWorld().Preferences().SetFloat("GoldMultiplier", profile.GoldDropMultiplier());
    RefreshButtons();
}

}  // namespace progression
