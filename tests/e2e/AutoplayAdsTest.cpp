#include <vector>

#include "bot/AutoPlayer.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "support/AdGameFixture.h"

namespace {

using testing_support::AdGameFixture;

// The bot plays the ends of levels as a player does, through taps on what the screen shows,
// with the simulated ad network behind the game.
class AutoplayAdsTest : public AdGameFixture {
  protected:
    void RunBot(bot::AutoPlayer& player, int maxFrames) {
        for (int i = 0; i < maxFrames && !Eng().QuitRequested(); ++i) {
            engine::InputFrame input;
            player.Fill(input);
            trail.push_back(input.touchCount ? input.touches[0].position.x : -1.0f);
            Frame(input);
        }
    }
    // A fresh start of the app on an empty profile, with a new network.
    void Restart(Fill fill, uint64_t seed) {
        TearDown();
        store.DeleteAll();
        SetUp();
        TestWorld().GetRandom().InitState(seed);
        BootWithAds(fill, seed);
    }
    std::vector<float> trail;  // the finger's x each frame, -1 while up
};

TEST_F(AutoplayAdsTest, AWeakBotLosesEarlyLevelsTakesSecondChancesAndPlaysOn) {
    BootWithAds(Fill::Fill, 3);
    bot::AutoPlayer player(TestWorld(),
                           bot::AutoPlayer::Options{.levels = 8, .skill = 0.3f, .seed = 3});
    RunBot(player, 60 * 60 * 30);
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_EQ(player.LevelsEnded(), 8);
    EXPECT_GT(player.LevelsLost(), 0) << "at 0.3 it loses some early levels";
    EXPECT_GT(player.SecondChancesTaken(), 0);
    EXPECT_GT(player.LevelsContinued(), 0);
    EXPECT_TRUE(m_log.Contains("HandleUserEarnedSecondChanceReward event received"));
}

TEST_F(AutoplayAdsTest, WithNoNetworkTheBotPlaysOnAndNoAdIsEverShown) {
    BootWithAds(Fill::Off, 3);
    bot::AutoPlayer player(TestWorld(),
                           bot::AutoPlayer::Options{.levels = 5, .skill = 0.3f, .seed = 3});
    RunBot(player, 60 * 60 * 20);
    EXPECT_EQ(player.LevelsEnded(), 5);
    EXPECT_EQ(Network().CardsShown(), 0);
    EXPECT_EQ(player.LevelsContinued(), 0);
}

// The ad network's events come from its own thread, yet a seeded run repeats exactly: they are
// delivered on the frame clock, before the frame that sees them.
TEST_F(AutoplayAdsTest, TheSameSeedPlaysTheSameGameWithAdsShownAndClosed) {
    auto play = [this] {
        trail.clear();
        bot::AutoPlayer player(TestWorld(),
                               bot::AutoPlayer::Options{.levels = 4, .skill = 0.3f, .seed = 3});
        RunBot(player, 60 * 60 * 20);
        EXPECT_GT(Network().CardsShown(), 0);
        return trail;
    };
    Restart(Fill::Flaky, 3);
    const std::vector<float> first = play();
    Restart(Fill::Flaky, 3);
    EXPECT_EQ(play(), first);
}

}  // namespace
