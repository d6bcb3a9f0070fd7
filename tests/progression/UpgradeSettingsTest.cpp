/*
 * Checks how upgrade prices, levels and labels are derived, then plays purchases through a booted
 * game. The first two tests call static functions with plain numbers; the rest write a chosen
 * profile into the store, boot, tap buttons on the panel and compare the labels, the profile and
 * the active cannon. Prices come from lists indexed by level: fire speed serves as its own index,
 * while power and gold multiplier are turned into one by a ceiling rule, so a restart can shift
 * their price by a step.
 */
#include <climits>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/storage/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeSettings.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"

namespace {

using core::Player;
using progression::UpgradeSettings;
using testing_support::GameFixture;

// A price is the one before it times the growth factor, rounded up, so rounding feeds into later
// prices: 5 x 1.15 = 5.75 gives 6, 6.9 gives 7, and 8.05 gives 9.
TEST(UpgradePrices, FollowTheirGrowthRulesInSinglePrecisionAndSaturate) {
    const std::vector<int> speed = UpgradeSettings::MakePriceList(5, 1.15f);
    const std::vector<int> power = UpgradeSettings::MakePriceList(10, 1.1f);
    const std::vector<int> gold = UpgradeSettings::MakePriceList(10, 1.4f);
    ASSERT_EQ(speed.size(), 1000u);
    struct Row {
        size_t index;
        int speed, power, gold;
    };
    const Row rows[] = {
        {0, 5, 10, 10},
        {1, 6, 11, 14},
        {2, 7, 13, 20},
        {3, 9, 15, 28},
        {4, 11, 17, 40},
        {5, 13, 19, 56},
        {10, 29, 33, 307},
        {11, 34, 37, 430},
        {12, 40, 41, 602},
        {20, 127, 94, 8902},
        {27, 344, 187, 93849},
        {30, 525, 250, 257523},
        {50, 8628, 1710, 215466128},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(speed[r.index], r.speed);
        // Power runs 154, 170, 187 at indexes 25 to 27. As a float, 170 x 1.1 rounds to exactly
        // 187; a double keeps a tiny excess that the ceiling would lift to 188.
        EXPECT_EQ(power[r.index], r.power) << "index 27 is 187 only in single precision";
        EXPECT_EQ(gold[r.index], r.gold);
    }
    // Finds the first INT_MAX and checks that the list stays there, since a price that wrapped or
    // fell afterwards would make late levels cheap. A list that does not saturate gives its size,
    // 1000, which fails the comparisons below.
    auto firstSaturated = [](const std::vector<int>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == INT_MAX) {
                for (size_t j = i; j < list.size(); ++j)
                    EXPECT_EQ(list[j], INT_MAX) << j;
                return i;
            }
        return list.size();
    };
    EXPECT_EQ(firstSaturated(speed), 139u);
    EXPECT_EQ(firstSaturated(power), 198u);
    // From 215466128 at index 50, six more steps of 1.4 reach about 1.62 billion, which still
    // fits; the seventh passes INT_MAX.
    EXPECT_EQ(firstSaturated(gold), 57u);
}

TEST(UpgradePrices, LevelsComeFromTheProfileByTheCeilingRule) {
    EXPECT_EQ(UpgradeSettings::LevelOf(1.0f), 0);
    EXPECT_EQ(UpgradeSettings::LevelOf(1.0f + 0.1f + 0.1f + 0.1f), 4) << "1.3000001";
    // The quotient is clamped to INT_MAX before 10 is taken off. At the negative end the result
    // must stay below zero and not wrap round to a valid level.
    EXPECT_EQ(UpgradeSettings::LevelOf(1e30f), INT_MAX - 10);
    EXPECT_LT(UpgradeSettings::LevelOf(-1e30f), 0);
    EXPECT_EQ(UpgradeSettings::NextValueText(1.0f), "1.1");
    float nine = 1.0f;
    for (int i = 0; i < 9; ++i)
        nine += 0.1f;
    // Nine additions of 0.1f leave a small error, so the comparison is between printed texts,
    // where that error must not show.
    EXPECT_EQ(UpgradeSettings::NextValueText(nine - 0.1f), UpgradeSettings::ValueText(nine));
    EXPECT_EQ(UpgradeSettings::ValueText(nine), "1.9");
    EXPECT_EQ(UpgradeSettings::NextValueText(nine), "2");
    EXPECT_EQ(UpgradeSettings::NextValueText(2.0f), "2.1");
}

class UpgradePanelTest : public GameFixture {
  protected:
    // The profile must be in the store before Boot, because loading happens there. The Step
    // afterwards runs a frame so that the panel is up before a test reads it.
    void BootWith(const Player& p) {
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
        Boot();
        Step();
    }
    // Takes the values in another order than the Player constructor, with gold first because the
    // tests vary it most freely. Fire speed 10 and 1.0 for the others are the starting values.
    static Player WithGold(int gold, float power = 1.0f, int fireSpeed = 10,
                           float multiplier = 1.0f) {
        return Player(fireSpeed, power, multiplier, {}, gold, 0, 0, {}, 0, 0);
    }
    // Looked up afresh on each call, so it stays valid after a test tears the fixture down and
    // boots again; a reference kept across that would dangle.
    UpgradeSettings& Panel() { return *TestWorld().FindObjectOfType<UpgradeSettings>(); }
    shooter::Shooter& Gun() { return *core::GameManager::Instance()->ActiveShooter(); }
    // Taps the centre of the button on screen instead of invoking its listener, so a disabled
    // button gets the chance to refuse the tap.
    void TapButton(engine::ui::Button& button) {
        engine::ui::Rect r =
            button.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    std::string Text(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }
};

// Fire speed 10 reads index 10 of its list, hence 29, while the other two start at level 0 and
// cost 10.
TEST_F(UpgradePanelTest, FreshProfileShowsTheFirstPricesAndNextValues) {
    BootWith(WithGold(0));
    UpgradeSettings& p = Panel();
    EXPECT_EQ(Text(p.m_fireSpeedPriceText), "29");
    EXPECT_EQ(Text(p.m_fireSpeedNextUpgradeValue), "11");
    EXPECT_EQ(Text(p.m_firePowerPriceText), "10");
    EXPECT_EQ(Text(p.m_firePowerNextUpgradeValue), "1.1");
    EXPECT_EQ(Text(p.m_goldMultiplierPriceText), "10");
    EXPECT_EQ(Text(p.m_goldMultiplierNextUpgradeValue), "1.1");
    EXPECT_EQ(Text(p.m_fireSpeedCurrentValue), "NOW 10");
    EXPECT_EQ(Text(p.m_firePowerCurrentValue), "NOW 1");
    EXPECT_EQ(Text(p.m_goldMultiplierCurrentValue), "NOW 1");
    EXPECT_FALSE(p.m_fireSpeedUpgradeButton->Interactable());
    EXPECT_FALSE(p.m_firePowerUpgradeButton->Interactable());
}

// The balance equals the price, so this also pins the boundary: having exactly enough is enough.
// The next price, 34, is then out of reach with 0 gold.
TEST_F(UpgradePanelTest, TwentyNineGoldBuysFireSpeedAndReachesTheCannonAtOnce) {
    BootWith(WithGold(29));
    UpgradeSettings& p = Panel();
    ASSERT_TRUE(p.m_fireSpeedUpgradeButton->Interactable());
    TapButton(*p.m_fireSpeedUpgradeButton);
    EXPECT_EQ(Profile().Gold(), 0);
    EXPECT_EQ(Profile().FireSpeed(), 11);
    EXPECT_EQ(Gun().FireSpeed(), 11);
    EXPECT_EQ(Text(p.m_fireSpeedPriceText), "34");
    EXPECT_EQ(Text(p.m_fireSpeedNextUpgradeValue), "12");
    EXPECT_FALSE(p.m_fireSpeedUpgradeButton->Interactable());
    EXPECT_FALSE(p.m_firePowerUpgradeButton->Interactable());
    EXPECT_FALSE(p.m_goldMultiplierUpgradeButton->Interactable());
    TapButton(*p.m_fireSpeedUpgradeButton);
    EXPECT_EQ(Profile().FireSpeed(), 11) << "a disabled button buys nothing";
}

TEST_F(UpgradePanelTest, FireSpeedBoughtFiresFromMoreBulletsAtOnce) {
    BootWith(WithGold(100000, 1.0f, 20));
    auto* controller = TestWorld().FindObjectOfType<shooter::ShooterController>();
    ASSERT_EQ(controller->PoolLength(), 24) << "20 shots a second";
    // The size of the pool and the length in use are separate figures. Going from 20 to 25 shots
    // raises the length from 24 to 30, 1.2 bullets per shot, while the size must stay as recorded
    // here.
    const size_t made = controller->BulletPool().size();
    for (int i = 0; i < 5; ++i)
        TapButton(*Panel().m_fireSpeedUpgradeButton);
    EXPECT_EQ(Gun().FireSpeed(), 25);
    EXPECT_EQ(controller->PoolLength(), 30) << "as many as a start at 25 would have";
    EXPECT_EQ(controller->BulletPool().size(), made) << "no bullet is made after the start";
    EXPECT_FLOAT_EQ(controller->FireInterval(), 1.0f / 25.0f);
    for (const auto& bullet : controller->BulletPool())
        EXPECT_FALSE(bullet->IsActive());
}

TEST_F(UpgradePanelTest, PurchasesKeepAffordableButtonsAndStoreTheMultiplier) {
    BootWith(WithGold(100));
    UpgradeSettings& p = Panel();
    TapButton(*p.m_goldMultiplierUpgradeButton);  // 10, leaves 90
    EXPECT_EQ(Profile().Gold(), 90);
    // The multiplier is also kept under a key of its own, apart from the encoded profile, so a
    // purchase has to update both.
    EXPECT_FLOAT_EQ(store.GetFloat("GoldMultiplier"), 1.1f);
    EXPECT_EQ(Text(p.m_goldMultiplierPriceText), "14");
    EXPECT_EQ(Text(p.m_goldMultiplierNextUpgradeValue), "1.2");
    EXPECT_TRUE(p.m_goldMultiplierUpgradeButton->Interactable());
    // The 90 gold left still covers the fire speed price of 29.
    EXPECT_TRUE(p.m_fireSpeedUpgradeButton->Interactable());
    TapButton(*p.m_firePowerUpgradeButton);  // 10, leaves 80
    EXPECT_FLOAT_EQ(Gun().Power(), 1.1f);
    EXPECT_EQ(Profile().Gold(), 80);
}

// During a session a purchase raises the level by one. The profile holds the value and not the
// level, so a boot derives the level again and may land one higher: index 3 costs 15, index 4
// costs 17.
TEST_F(UpgradePanelTest, ThreePowerPurchasesThenARestartRecomputeTheLevelByTheCeiling) {
    BootWith(WithGold(1000));
    for (int i = 0; i < 3; ++i)
        TapButton(*Panel().m_firePowerUpgradeButton);
    EXPECT_EQ(Panel().FirePowerLevel(), 3);
    EXPECT_EQ(Text(Panel().m_firePowerPriceText), "15");
    const Player saved = Profile();
    // Compared exactly, because the last bit of the repeated sum decides whether the ceiling gives
    // 13 or 14.
    EXPECT_EQ(saved.BulletPower(), 1.0f + 0.1f + 0.1f + 0.1f);

    // Stands in for closing and reopening the game. The profile was copied beforehand, since the
    // booted game does not outlive this call.
    TearDown();
    SetUp();
    BootWith(saved);
    EXPECT_EQ(Panel().FirePowerLevel(), 4) << "1.3000001 / 0.1 rounds up to 14";
    EXPECT_EQ(Text(Panel().m_firePowerPriceText), "17");
}

// After a restart the ceiling rule can put a level one step above the value stored; the labels
// still say what the player has and what the next purchase really gives.
TEST_F(UpgradePanelTest, AfterARestartTheValueLabelsSayWhatThePurchaseGives) {
    BootWith(WithGold(1000));
    for (int i = 0; i < 4; ++i)
        TapButton(*Panel().m_goldMultiplierUpgradeButton);
    const Player saved = Profile();

    TearDown();
    SetUp();
    BootWith(saved);
    UpgradeSettings& p = Panel();
    EXPECT_EQ(p.GoldMultiplierLevel(), 5) << "1.4000001 / 0.1 rounds up to 15";
    EXPECT_EQ(Text(p.m_goldMultiplierCurrentValue), "NOW 1.4");
    // Derived from the stored value: 1.4 plus 0.1. Working back from level 5 would announce 1.6,
    // more than the purchase gives.
    EXPECT_EQ(Text(p.m_goldMultiplierNextUpgradeValue), "1.5");
    TapButton(*p.m_goldMultiplierUpgradeButton);
    EXPECT_EQ(UpgradeSettings::ValueText(Profile().GoldDropMultiplier()), "1.5");
    EXPECT_EQ(Text(p.m_goldMultiplierCurrentValue), "NOW 1.5");
    EXPECT_EQ(Text(p.m_goldMultiplierNextUpgradeValue), "1.6");
}

TEST_F(UpgradePanelTest, NinthPowerPurchaseReadsTwo) {
    BootWith(WithGold(100000));
    for (int i = 0; i < 8; ++i)
        TapButton(*Panel().m_firePowerUpgradeButton);
    EXPECT_EQ(Text(Panel().m_firePowerNextUpgradeValue), "1.9");
    // This brings the power to 1.9, so the label announces 2.0, printed without its trailing zero.
    TapButton(*Panel().m_firePowerUpgradeButton);
    EXPECT_EQ(Text(Panel().m_firePowerNextUpgradeValue), "2");
}

// Listeners added on enabling must go on disabling. If they piled up, the two cycles would leave
// three, and one tap would buy at 10, 11 and 13, leaving 66 gold instead of 90.
TEST_F(UpgradePanelTest, DisableAndEnableLeaveOneListenerPerButton) {
    BootWith(WithGold(100));
    engine::GameObject& object = Panel().gameObject();
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    for (auto* b : {&Panel().m_fireSpeedUpgradeButton, &Panel().m_firePowerUpgradeButton,
                    &Panel().m_goldMultiplierUpgradeButton})
        EXPECT_EQ((*b)->OnClick().ListenerCount(), 1u);
    TapButton(*Panel().m_firePowerUpgradeButton);
    EXPECT_EQ(Profile().Gold(), 90) << "one purchase per tap";
}

TEST_F(UpgradePanelTest, LevelOutsideItsPriceListDisablesItsButtonWithOneWarning) {
    // Edited by hand: fire speed 1000 is past the last price. A negative power never reaches the
    // panel: loading repairs it to 1.0 with a warning of its own, so its button works.
    BootWith(WithGold(INT_MAX, -5.0f, 1000));
    UpgradeSettings& p = Panel();
    EXPECT_FALSE(p.m_fireSpeedUpgradeButton->Interactable());
    EXPECT_TRUE(p.m_firePowerUpgradeButton->Interactable());
    EXPECT_TRUE(p.m_goldMultiplierUpgradeButton->Interactable());
    EXPECT_EQ(Text(p.m_fireSpeedPriceText), "-");
    EXPECT_EQ(Text(p.m_firePowerPriceText), "10");
    // Calls the handler directly, past the disabled button, to show that it checks the price range
    // itself.
    p.OnClickUpgradeFireSpeedButton();
    EXPECT_EQ(Profile().Gold(), INT_MAX) << "nothing to buy";
    TapButton(*p.m_goldMultiplierUpgradeButton);
    EXPECT_EQ(Profile().Gold(), INT_MAX - 10) << "spending from a saturated balance";
    // The count is taken after the handler call and a purchase, so neither may repeat the warning
    // given for the same level.
    EXPECT_EQ(m_log.Count("The fire speed upgrade level 1000 is outside its price list (0 to "
                          "999); its button is disabled."),
              1);
    EXPECT_EQ(m_log.Count("Saved profile: \"BulletPower\" is -5.0, not a number from 1.0 to "
                          "101.0; the default 1.0 is used."),
              1);
}

// The button was enabled at 30 gold, but 5 remain when it is tapped. The handler must compare the
// price of 29 with the current balance, and then refresh the buttons.
TEST_F(UpgradePanelTest, GoldSpentElsewhereWhileThePanelIsUpNeverGoesBelowZero) {
    BootWith(WithGold(30));
    ASSERT_TRUE(Panel().m_fireSpeedUpgradeButton->Interactable());
    Profile().SpendGold(25);  // a cannon bought in the shop over the main screen
    TapButton(*Panel().m_fireSpeedUpgradeButton);
    EXPECT_EQ(Profile().Gold(), 5);
    EXPECT_EQ(Profile().FireSpeed(), 10);
    EXPECT_FALSE(Panel().m_fireSpeedUpgradeButton->Interactable());
    EXPECT_FALSE(Panel().m_firePowerUpgradeButton->Interactable());
}

// Index 999 is the last of the 1000 prices and has long been saturated, so it costs INT_MAX,
// exactly the balance given.
TEST_F(UpgradePanelTest, LastPriceBoughtLeavesNoPriceAfterIt) {
    BootWith(WithGold(INT_MAX, 1.0f, 999));
    TapButton(*Panel().m_fireSpeedUpgradeButton);
    EXPECT_EQ(Profile().FireSpeed(), 1000);
    EXPECT_EQ(Text(Panel().m_fireSpeedPriceText), "-");
    EXPECT_FALSE(Panel().m_fireSpeedUpgradeButton->Interactable());
}

}  // namespace
