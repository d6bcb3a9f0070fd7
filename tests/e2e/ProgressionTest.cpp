#include <memory>
#include <vector>

#include "bot/AutoPlayer.h"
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
        store.SetString("Player", engine::Base64::Encode(p.ToJson()));
        Boot();
        Step();
    }
    // The app's quit path, then a second start on what the first one stored.
    void Relaunch() {
        Eng().Shutdown();
        nextStore.SetString("Player", store.GetString("Player"));
        if (store.HasKey("GoldMultiplier"))
            nextStore.SetFloat("GoldMultiplier", store.GetFloat("GoldMultiplier"));
        m_engine.reset();
        engine::PreferenceStore::SetCurrent(&nextStore);
        m_engine = std::make_unique<engine::Engine>();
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
        for (int i = 0; i < 120 && (shop.IsMoving() ||
                                    shop.CurrentMenuState() != ui::ShopMenu::MenuState::Open);
             ++i)
            Step();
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
    EXPECT_EQ(Profile().Gold(), 451);
    EXPECT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Ready)
        << "a tap on the panel starts no level";

    Relaunch();
    EXPECT_EQ(Profile().Gold(), 451);
    EXPECT_EQ(Profile().FireSpeed(), 11);
    EXPECT_FLOAT_EQ(Profile().BulletPower(), 1.1f);
    EXPECT_FLOAT_EQ(Profile().GoldDropMultiplier(), 1.1f);
    EXPECT_EQ(core::GameManager::Instance()->ActiveShooter()->FireSpeed(), 11);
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

TEST_F(ProgressionTest, BotBuysANewCannonInTheShopOnItsNextVisit) {
    // Every upgrade at its last price: the bot's gold can go only to the shops.
    BootWith(Player(139, 30.0f, 7.0f, {}, 100, 0, 0, {}, 0, 0));
    bot::AutoPlayer player(TestWorld());
    bool failed = false;
    for (int i = 0; i < 3000 && player.LevelsEnded() < 2; ++i) {
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
        // Lose the first level at once, to come back to the main screen.
        if (!failed &&
            Controller().CurrentGameState() == gameplay::GameController::GameState::Playing) {
            Controller().FailLevel();
            failed = true;
        }
    }
    ASSERT_GE(player.LevelsEnded(), 2);
    EXPECT_EQ(Profile().UnlockedShooterIDList(), std::vector<int>{1})
        << "the cheapest new cannon, 80 of its 100 gold";
    EXPECT_EQ(Profile().SelectedShooterID(), 1);
    EXPECT_EQ(Main().m_shooterSettings->CurrentMenuState(), ui::ShopMenu::MenuState::Closed);
    EXPECT_EQ(player.Purchases(), 1);
}

TEST_F(ProgressionTest, BotSpendsOnTheCheapestUpgradesBeforeItStarts) {
    BootWith(Player(10, 1.0f, 1.0f, {}, 60, 0, 0, {}, 0, 0));
    bot::AutoPlayer player(TestWorld());
    for (int i = 0;
         i < 600 && Controller().CurrentGameState() != gameplay::GameController::GameState::Playing;
         ++i) {
        engine::InputFrame input;
        player.Fill(input);
        Step(1, input);
    }
    ASSERT_EQ(Controller().CurrentGameState(), gameplay::GameController::GameState::Playing);
    // Power 10, multiplier 10, power 11, power 13, multiplier 14: 58 of 60.
    EXPECT_EQ(Profile().Gold(), 2);
    EXPECT_FLOAT_EQ(Profile().BulletPower(), 1.3f);
    EXPECT_FLOAT_EQ(Profile().GoldDropMultiplier(), 1.2f);
    EXPECT_EQ(Profile().FireSpeed(), 10) << "29 was never the cheapest affordable";
    EXPECT_EQ(player.Purchases(), 5);
}

}  // namespace
