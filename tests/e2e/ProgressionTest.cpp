#include <memory>

#include "bot/AutoPlayer.h"
#include "core/MonoManager.h"
#include "core/Player.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Constants.h"
#include "progression/UpgradeSettings.h"
#include "scenes/Scenes.h"
#include "shooter/Shooter.h"
#include "support/GameFixture.h"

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
        core::MonoManagerRegistry::ResetAll();
        gameplay::Constants::ResetForTests();
        engine::PreferenceStore::SetCurrent(&nextStore);
        engine::Input::SetFrame({});
        m_engine = std::make_unique<engine::Engine>();
        scenes::RegisterScenes(Eng());
        Boot();
        Step();
    }
    UpgradeSettings& Panel() { return *engine::FindObjectOfType<UpgradeSettings>(); }
    void TapButton(const engine::ui::Button& button) {
        engine::ui::Rect r =
            button.gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }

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

TEST_F(ProgressionTest, BotSpendsOnTheCheapestUpgradesBeforeItStarts) {
    BootWith(Player(10, 1.0f, 1.0f, {}, 60, 0, 0, {}, 0, 0));
    bot::AutoPlayer player;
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
