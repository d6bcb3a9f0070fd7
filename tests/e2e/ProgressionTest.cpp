/*
 * Runs upgrades, shop purchases and the bot's spending through the booted game and checks what
 * reaches the profile, the scene and the next start. BootWith stores a profile before the game
 * starts, then the test taps buttons or the bot fills input frames. Relaunch shuts the engine down
 * and starts another on what was stored. Objects found in the scene belong to one start, so they
 * are looked up again after Relaunch. The last test calls the bot's valuation functions directly,
 * without a game.
 */
#include <memory>
#include <vector>

#include "bot/AutoPlayer.h"
#include "bot/Shopper.h"
#include "core/MonoManager.h"
#include "core/Player.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Constants.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableShooter.h"
#include "progression/UpgradeSettings.h"
#include "scenery/BackgroundController.h"
#include "scenes/Scenes.h"
#include "shooter/Shooter.h"
#include "support/GameFixture.h"
#include "ui/BackgroundSettings.h"
#include "ui/MainUIController.h"
#include "ui/ShooterSettings.h"

namespace {

using core::Player;
using progression::UpgradeSettings;

class ProgressionTest : public testing_support::GameFixture {
  protected:
    void BootWith(const Player& p) {
        // The profile is kept as Base64 over its JSON under the key Player, and must be in the
        // store before Boot for the game to start from it.
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
        Boot();
        Step();
    }
    // The app's quit path, then a second start on what the first one stored.
    void Relaunch() {
        // Shutdown comes first so that whatever the quit path saves is in the store before it is
        // copied; copying earlier could carry over an older profile.
        Eng().Shutdown();
        nextStore.SetString("Player", store.GetString("Player"));
        // Copied only when present, since an unconditional copy would give the second start a key
        // that the first never stored.
        if (store.HasKey("GoldMultiplier"))
            nextStore.SetFloat("GoldMultiplier", store.GetFloat("GoldMultiplier"));
        // Destroys the old engine before the new one is built. Assigning the new one directly
        // would construct it while the old one still lived.
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>();
        Eng().GetWorld().SetPreferences(&nextStore);
        scenes::RegisterScenes(Eng());
        Boot();
        Step();
    }
    UpgradeSettings& Panel() { return *TestWorld().FindObjectOfType<UpgradeSettings>(); }
    void TapButton(const engine::ui::Button& button) {
        engine::ui::Rect r =
            button.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }

    // Opens a shop with its button on the main screen and waits for it to settle.
    void OpenShop(engine::ui::Button& opener, ui::ShopMenu& shop) {
        TapButton(opener);
        // Waits until the shop has stopped and also reports Open, so later taps land on buttons at
        // rest. After 120 frames it gives up and the assert below fails.
        for (int i = 0; i < 120 && (shop.IsMoving() ||
                                    shop.CurrentMenuState() != ui::ShopMenu::MenuState::Open);
             ++i)
            Step();
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(shop.CurrentMenuState(), ui::ShopMenu::MenuState::Open);
    }
    void CloseShop(ui::ShopMenu& shop) {
        TapButton(*shop.m_confirmAndCloseButton);
        for (int i = 0; i < 120 && (shop.IsMoving() ||
                                    shop.CurrentMenuState() != ui::ShopMenu::MenuState::Closed);
             ++i)
            Step();
        ASSERT_EQ(shop.CurrentMenuState(), ui::ShopMenu::MenuState::Closed);
    }
    template <class Item>
    Item& ShopButton(int id) {
        for (Item* item : TestWorld().FindObjectsOfType<Item>())
            if (item->ID() == id) return *item;
        ADD_FAILURE() << "no shop button for id " << id;
        // The function must return a reference, so after recording the failure it hands back the
        // first item. That needs at least one Item in the scene.
        return *TestWorld().FindObjectsOfType<Item>().front();
    }
    ui::MainUIController& Main() { return *TestWorld().FindObjectOfType<ui::MainUIController>(); }

    engine::PreferenceStore nextStore;
};

TEST_F(ProgressionTest, UpgradesBoughtThroughTapsOutliveARestart) {
    BootWith(Player(10, 1.0f, 1.0f, {}, 500, 4, 0, {}, 0, 0));
    TapButton(*Panel().m_fireSpeedUpgradeButton);       // 29
    TapButton(*Panel().m_firePowerUpgradeButton);       // 10
    TapButton(*Panel().m_goldMultiplierUpgradeButton);  // 10
    // 500 - 29 - 10 - 10 = 451.
    EXPECT_EQ(Profile().Gold(), 451);
    EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Ready)
        << "a tap on the panel starts no level";

    Relaunch();
    EXPECT_EQ(Profile().Gold(), 451);
    EXPECT_EQ(Profile().FireSpeed(), 11);
    EXPECT_FLOAT_EQ(Profile().BulletPower(), 1.1f);
    EXPECT_FLOAT_EQ(Profile().GoldDropMultiplier(), 1.1f);
    EXPECT_EQ(core::GameManager::Instance()->ActiveShooter()->FireSpeed(), 11);
    // The labels show the price of the following upgrade, so the stored values must have reached
    // the panel: 29 became 34, 10 became 11 and 10 became 14.
    EXPECT_EQ(Panel().m_fireSpeedPriceText->GetText(), "34");
    EXPECT_EQ(Panel().m_firePowerPriceText->GetText(), "11");
    EXPECT_EQ(Panel().m_goldMultiplierPriceText->GetText(), "14");
}

TEST_F(ProgressionTest, CannonAndBackgroundBoughtThroughTapsAreStillChosenAfterARestart) {
    BootWith(Player(10, 1.0f, 1.0f, {}, 2000, 4, 0, {}, 0, 0));
    using progression::UnlockableBackground;
    using progression::UnlockableShooter;
    OpenShop(*Main().m_shooterSettingsButton, *Main().m_shooterSettings);
    UnlockableShooter& cannon = ShopButton<UnlockableShooter>(3);
    TapButton(*cannon.gameObject().GetComponent<engine::ui::Button>());
    EXPECT_TRUE(cannon.IsUnlocked());
    EXPECT_TRUE(cannon.SelectionOutline()->ActiveSelf());
    EXPECT_EQ(core::GameManager::Instance()->ActiveShooter()->Style().name,
              cannon.ShooterStyle().name)
        << "the cannon changes at once";
    CloseShop(*Main().m_shooterSettings);

    OpenShop(*Main().m_backgroundSettingsButton, *Main().m_bgSettings);
    UnlockableBackground& backdrop = ShopButton<UnlockableBackground>(2);
    TapButton(*backdrop.gameObject().GetComponent<engine::ui::Button>());
    EXPECT_TRUE(backdrop.IsInUsing());
    auto* field = TestWorld().FindObjectOfType<scenery::BackgroundController>();
    EXPECT_EQ(field->m_currentSprite->GetSprite().name,
              backdrop.Background().BackgroundSprite().name)
        << "the background changes at once";
    CloseShop(*Main().m_bgSettings);
    // Summed while the first engine still lives: cannon and backdrop refer to its objects and must
    // not be used after Relaunch.
    const int spent = cannon.Price() + backdrop.Price();
    EXPECT_EQ(Profile().Gold(), 2000 - spent);

    Relaunch();
    EXPECT_EQ(Profile().Gold(), 2000 - spent);
    EXPECT_EQ(Profile().UnlockedShooterIDList(), std::vector<int>{3});
    EXPECT_EQ(Profile().UnlockedBackgroundIDList(), std::vector<int>{2});
    EXPECT_EQ(Profile().SelectedShooterID(), 3);
    EXPECT_EQ(Profile().SelectedBackgroundID(), 2);
    EXPECT_EQ(core::GameManager::Instance()->ActiveShooter()->Style().name,
              ShopButton<UnlockableShooter>(3).ShooterStyle().name);
    EXPECT_TRUE(ShopButton<UnlockableShooter>(3).IsUnlocked());
    EXPECT_FALSE(ShopButton<UnlockableShooter>(1).IsUnlocked());
    EXPECT_TRUE(ShopButton<UnlockableBackground>(2).IsUnlocked());
    field = TestWorld().FindObjectOfType<scenery::BackgroundController>();
    EXPECT_EQ(field->m_currentSprite->GetSprite().name,
              ShopButton<UnlockableBackground>(2).Background().BackgroundSprite().name)
        << "the only background owned";
}

TEST_F(ProgressionTest, BotBuysANewCannonOnlyOnAVisitAfterAWin) {
    // Every upgrade at its last price: the bot's gold can go only to the shops.
    BootWith(Player(139, 30.0f, 7.0f, {}, 100, 0, 0, {}, 0, 0));
    bot::AutoPlayer player(TestWorld());
    // -1 marks that no list has been taken yet. An empty list can't serve, because it is the
    // result expected after the loss.
    std::vector<int> ownedAfterTheLoss{-1};
    for (int i = 0;
         i < 12000 && !Eng().QuitRequested() && Profile().UnlockedShooterIDList().empty(); ++i) {
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
        // The first level is lost at once, back to the main screen; the next ones are won.
        if (Controller().CurrentGameState() == gameplay::GameController::GameState::Playing &&
            Controller().DestroyedBlockCount() == 0) {
            if (player.LevelsEnded() == 0) {
                Controller().FailLevel();
            } else {
                // The second level begins after the main screen visit that followed the loss, so
                // what the bot owns now shows whether it bought a cannon there. The -1 check keeps
                // this first snapshot.
                if (player.LevelsEnded() == 1 && ownedAfterTheLoss == std::vector<int>{-1})
                    ownedAfterTheLoss = Profile().UnlockedShooterIDList();
                // Counting all blocks as destroyed wins the level without a shot.
                Controller().SetDestroyedBlockCount(Controller().TotalBlockCountToDestroy());
            }
        }
    }
    EXPECT_EQ(player.LevelsLost(), 1);
    EXPECT_EQ(ownedAfterTheLoss, std::vector<int>{}) << "no cosmetics after a loss";
    EXPECT_EQ(Profile().UnlockedShooterIDList(), std::vector<int>{1})
        << "the cheapest new cannon, 80 of its 100 gold, after a win";
    EXPECT_EQ(Profile().SelectedShooterID(), 1);
    // One purchase in all, so no upgrade or background was bought along the way.
    EXPECT_EQ(player.Purchases(), 1);
}

// Each purchase is the one that adds most for its price: a tenth more power for 10 to 15 gold
// beats a tenth more fire speed for 29, and the multiplier, which adds coins only from about level
// 20 on, comes once the power costs more.
TEST_F(ProgressionTest, BotSpendsOnWhatAddsMostForItsPrice) {
    BootWith(Player(10, 1.0f, 1.0f, {}, 60, 0, 0, {}, 0, 0));
    bot::AutoPlayer player(TestWorld());
    // The bot does its buying before it starts the level, so the totals are read once Playing is
    // reached.
    for (int i = 0;
         i < 600 && Controller().CurrentGameState() != gameplay::GameController::GameState::Playing;
         ++i) {
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
    }
    ASSERT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
    // Power 10, 11, 13, 15, then the multiplier at 10: 59 of 60.
    EXPECT_EQ(Profile().Gold(), 1);
    EXPECT_FLOAT_EQ(Profile().BulletPower(), 1.4f);
    EXPECT_FLOAT_EQ(Profile().GoldDropMultiplier(), 1.1f);
    EXPECT_EQ(Profile().FireSpeed(), 10);
    EXPECT_EQ(player.Purchases(), 5);
    // 10 + 11 + 13 + 15 = 49, the power upgrades alone; the multiplier's 10 is not in it.
    EXPECT_EQ(player.Spent().power, 49);
}

// What an upgrade adds, as the bot weighs it: fire speed counts while volleys can come faster
// (one a frame at most) or a cannon is added, and is worth buying on the way to the third; the
// multiplier as the coming levels lift the coin count off its floor.
TEST(ShopperWorth, FireSpeedAndMultiplierAddOnlyWhereTheGameTurnsThemIntoMore) {
    using bot::Shopper;
    const struct {
        int speed;
        double more;  // damage a second gained by one more fire speed, at power 1
    } speeds[] = {{10, 1}, {34, 36}, {59, 2}, {60, 0}, {68, 0}, {69, 60}, {70, 0}, {200, 0}};
    // The rows fit cannons times fire speed, with the speed capped at 60. From 34 to 35 a second
    // cannon joins: 1 * 34 = 34 becomes 2 * 35 = 70, a gain of 36. From 60 on the cap holds and
    // more speed adds nothing, until 70 brings the third cannon: 2 * 60 = 120 becomes 3 * 60 =
    // 180, a gain of 60.
    for (const auto& c : speeds)
        EXPECT_DOUBLE_EQ(
            Shopper::DamagePerSecond(c.speed + 1, 1.0) - Shopper::DamagePerSecond(c.speed, 1.0),
            c.more)
            << c.speed;
    // Going from 60 to 61 adds no damage, as the table shows, so a worth above zero must come from
    // the progress toward 70.
    EXPECT_GT(Shopper::FireSpeedWorth(60, 1.0, 100), 0.0) << "on the way to the third cannon";
    EXPECT_GT(Shopper::FireSpeedWorth(69, 1.0, 100), Shopper::FireSpeedWorth(60, 1.0, 100))
        << "the nearer the third cannon, the more the next level is worth";
    EXPECT_EQ(Shopper::FireSpeedWorth(70, 1.0, 100), 0.0) << "nothing past it";
    EXPECT_GT(Shopper::MultiplierGain(1.0, 0), 0.0) << "it pays within the next thirty levels";
    EXPECT_GT(Shopper::MultiplierGain(1.0, 15), Shopper::MultiplierGain(1.0, 0))
        << "and more as the floor nears";
    EXPECT_DOUBLE_EQ(Shopper::CoinsPerBlock(1.0, 0), 2.5) << "2 or 3 coins";
    EXPECT_DOUBLE_EQ(Shopper::CoinsPerBlock(1.1, 15), 2.5) << "still the floor";
    // The mean of 2, 3, 4 and 5 is 14 / 4 = 3.5.
    EXPECT_DOUBLE_EQ(Shopper::CoinsPerBlock(1.0, 30), 3.5) << "2 to 5 coins";
    // Off the floor, the same 0.1 that changed nothing at 15 does raise the coins.
    EXPECT_GT(Shopper::CoinsPerBlock(1.1, 30), Shopper::CoinsPerBlock(1.0, 30));
}

}  // namespace
