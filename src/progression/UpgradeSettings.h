#pragma once

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace core {
class GameManager;
}

namespace progression {

// The upgrade panel of the main screen: fire speed (+1 shot a second), fire power (+0.1 a bullet)
// and gold multiplier (+0.1), each bought at the price its list gives for the upgrade's level.
// Each button shows the value the next purchase gives and its price, and takes presses only while
// the player can pay.
class UpgradeSettings : public engine::Behaviour {
    ENGINE_COMPONENT(UpgradeSettings)
  public:
    static constexpr int kPriceCount = 1000;

    // kPriceCount prices: entry 0 is initialPrice, each next one the ceiling of the one before
    // times the rate, the product taken in single precision; from the first product past the int
    // range on, every entry is 2147483647.
    static std::vector<int> MakePriceList(int initialPrice, float priceIncrementRate);
    // The three upgrades' price lists, as the panel sells them (and --print-prices lists them).
    static std::vector<int> MakeFireSpeedPrices() { return MakePriceList(5, 1.15f); }
    static std::vector<int> MakeFirePowerPrices() { return MakePriceList(10, 1.1f); }
    static std::vector<int> MakeGoldMultiplierPrices() { return MakePriceList(10, 1.4f); }
    // The level of a fractional upgrade (bullet power, gold multiplier) of a profile:
    // ceiling(value / 0.1) - 10 in single precision, saturating at the ends of the int range.
    static int LevelOf(float value);
    // A fractional upgrade's value as the panel writes it: a decimal with at most seven
    // significant digits ("1.1", "2", "2.1").
    static std::string ValueText(float value);
    // The value that the next purchase of a fractional upgrade stored as `value` really gives:
    // the value plus 0.1, in single precision as the purchase adds it. Not worked out from the
    // level, which the ceiling rule can put one step above what is stored.
    static std::string NextValueText(float value);

    void OnClickUpgradeFireSpeedButton();
    void OnClickUpgradeFirePowerButton();
    void OnClickUpgradeGoldMultiplierButton();
    void RegisterEventHandlers();
    void RemoveEventHandlers();

    int FireSpeedLevel() const { return m_currentFireSpeed; }
    int FirePowerLevel() const { return m_currentFirePower; }
    int GoldMultiplierLevel() const { return m_currentGoldMultiplier; }
    const std::vector<int>& FireSpeedPrices() const { return m_fireSpeedUpgradePrices; }
    const std::vector<int>& FirePowerPrices() const { return m_firePowerUpgradePrices; }
    const std::vector<int>& GoldMultiplierPrices() const { return m_goldMultiplierUpgradePrices; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Scene-configured.
    engine::Ref<engine::ui::Button> m_fireSpeedUpgradeButton;
    engine::Ref<engine::ui::Text> m_fireSpeedPriceText;
    engine::Ref<engine::ui::Button> m_firePowerUpgradeButton;
    engine::Ref<engine::ui::Text> m_firePowerPriceText;
    engine::Ref<engine::ui::Button> m_goldMultiplierUpgradeButton;
    engine::Ref<engine::ui::Text> m_goldMultiplierPriceText;
    engine::Ref<engine::ui::Text> m_fireSpeedNextUpgradeValue;
    engine::Ref<engine::ui::Text> m_firePowerNextUpgradeValue;
    engine::Ref<engine::ui::Text> m_goldMultiplierNextUpgradeValue;
    // The value the player has now, beside the one the next purchase gives.
    engine::Ref<engine::ui::Text> m_fireSpeedCurrentValue;
    engine::Ref<engine::ui::Text> m_firePowerCurrentValue;
    engine::Ref<engine::ui::Text> m_goldMultiplierCurrentValue;
    std::string m_currentValueLead;  // written before each value now ("NOW 10")

  private:
    // One upgrade's list, level and controls, so the three share their rules.
    struct Row {
        const char* name;
        std::vector<int>* prices;
        int* level;
        engine::Ref<engine::ui::Button>* button;
        engine::Ref<engine::ui::Text>* priceText;
        bool* warned;
    };
    Row FireSpeedRow();
    Row FirePowerRow();
    Row GoldMultiplierRow();
    // The price at the row's level, or -1 when the level lies outside the list (a profile edited
    // by hand); the first time, one warning names the upgrade.
    int PriceAt(const Row& row);
    void ShowPrice(const Row& row);
    void ShowValues();
    // Interactable exactly when the price at its level is known and at most the player's gold.
    void SetAffordable(const Row& row);
    // After a purchase: only ever takes the button away.
    void DisableIfUnaffordable(const Row& row);
    void RefreshButtons();
    int Gold();

    std::vector<int> m_fireSpeedUpgradePrices;
    std::vector<int> m_firePowerUpgradePrices;
    std::vector<int> m_goldMultiplierUpgradePrices;
    int m_currentFireSpeed = 0;
    int m_currentFirePower = 0;
    int m_currentGoldMultiplier = 0;
    engine::Ref<core::GameManager> m_gameManager;
    bool m_fireSpeedWarned = false;
    bool m_firePowerWarned = false;
    bool m_goldMultiplierWarned = false;
};

}  // namespace progression
