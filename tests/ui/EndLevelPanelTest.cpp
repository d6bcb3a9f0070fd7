/*
 * Plays levels to a win or a loss on the real scene and checks what the end-of-level panel does
 * next: the second-chance offer, the results, the ads, the gold and the way on. The fixture's
 * helpers form a chain, from Start to Lose or Win and then Dismiss, and each waits on a condition
 * with a frame limit so that a stuck fade fails instead of hanging. A dismissed win leads to
 * Playing and a dismissed loss to Ready, which decides whether the next level needs a tap.
 * Expected frame counts and gold sums are written out as numbers.
 */
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdScreenView.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "gameplay/CircleBlock.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/AdGameFixture.h"
#include "ui/EndLevelPanel.h"
#include "ui/MainUIController.h"
#include "ui/ScreenFader.h"

namespace {

using gameplay::GameController;
using State = GameController::GameState;
using CardKind = engine::ads::SimulatedAdNetwork::CardKind;
using testing_support::AdGameFixture;

// The end of a level on the real scene, with the simulated ad network behind it.
class EndLevelPanelTest : public AdGameFixture {
  protected:
    // Leaves the game in Playing. A failed ASSERT here, as in the other helpers, returns from the
    // helper only, so the test body still runs on.
    void Start(Fill fill = Fill::Fill) {
        BootWithAds(fill);
        Frames(60);  // the ads load
        TapAt();
        ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
    }
    ui::EndLevelPanel& Panel() { return *Controller().m_endLevelPanel; }
    // True only once the fade-in is complete; an active panel that is still partly transparent
    // does not count. Taps in the tests wait for this.
    bool OfferUp() {
        return Panel().m_secondChancePanel->ActiveInHierarchy() &&
               Panel().m_secondChanceGroup->Alpha() >= 1.0f;
    }
    bool ResultsUp() {
        return Panel().m_endLevelPanel->ActiveInHierarchy() &&
               Panel().m_endLevelPanelGroup->Alpha() >= 1.0f;
    }
    // Needs a level in play that has not used its second chance: after one, a loss goes to the
    // results without an offer and this wait would fail.
    void Lose() {
        Controller().FailLevel();
        ASSERT_TRUE(FramesUntil([&] { return OfferUp(); }, 120)) << "the offer fades in";
    }
    void Win() {
        // Reaches the win through the block count alone, with nothing shot, so the score and gold
        // stay what the test set.
        Controller().SetDestroyedBlockCount(Controller().TotalBlockCountToDestroy());
        ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 120)) << "the results fade in";
    }
    // Taps the offer's button and waits for the test ad to take the screen.
    void TakeSecondChance() {
        TapOn(Panel().m_secondChanceButton);
        ASSERT_TRUE(FramesUntil([&] { return Network().CardUp(); }, 30));
    }
    // Works for a win and a loss alike. It returns as soon as the panel is inactive, while the
    // screen fader may still be clearing, so a test that taps next waits some frames more.
    void Dismiss() {
        TapOn(Panel().m_dismissEndLevelPanelButton);
        ASSERT_TRUE(FramesUntil([&] { return !Panel().gameObject().ActiveSelf(); }, 60));
    }
    // Loses a level and lets the ring run out, then dismisses the results.
    void LoseAndDismiss() {
        // The tap starts the level, so the game must be in Ready when this is called.
        TapAt();
        Lose();
        // The untouched offer takes about 200 frames of ring, 26 of fade-out and 50 of results
        // fade-in, some 276 in all, which 400 covers.
        ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 400));
        Dismiss();
        Frames(40);  // the fader clears
    }
    ads::AdScreenView& AdView() { return *TestWorld().FindObjectOfType<ads::AdScreenView>(); }
    engine::GameObject& AdClose() { return AdView().m_closeButton->gameObject(); }
};

TEST_F(EndLevelPanelTest, WonLevelShowsItsResultsWithTheBannerAndTheMenuMusicThenGoesOn) {
    Start();
    Frames(60);  // the level's music has faded in
    Controller().UpdateScore(12);
    Win();
    EXPECT_TRUE(Panel().m_completedTextImage->ActiveSelf());
    EXPECT_FALSE(Panel().m_failedTextImage->ActiveSelf());
    EXPECT_FALSE(Panel().m_secondChancePanel->ActiveSelf()) << "no offer after a win";
    // The win has already moved the profile from level 0 to 1, while a loss leaves it at 0; the
    // panel reads 1 in both cases.
    EXPECT_EQ(Panel().m_levelValueField->GetText(), "1") << "the level just won, counted from 1";
    EXPECT_EQ(Panel().m_scoreValueField->GetText(), "12");
    EXPECT_EQ(Panel().m_highestScoreValueField->GetText(), "12");
    EXPECT_TRUE(Network().BannerShown());
    EXPECT_TRUE(AdView().m_banner->ActiveInHierarchy()) << "and drawn";
    Frames(60);
    auto* audio = audio::AudioManager::Instance();
    EXPECT_TRUE(audio->m_menuMusic->IsPlaying()) << "the menu music is back";
    EXPECT_EQ(audio->m_menuMusic->Volume(), 1.0f);

    Dismiss();
    EXPECT_FALSE(Network().BannerShown()) << "the banner goes with the panel";
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    EXPECT_EQ(Controller().Score(), 0);
    EXPECT_EQ(Controller().RuntimeBlockPool().size(), 2u) << "level 1 has two blocks";
    EXPECT_EQ(Panel().GameFailCount(), 0) << "a win does not count";
}

TEST_F(EndLevelPanelTest, LossSlowsTheGameUnderTheOfferAndAnEarnedSecondChanceContinuesIt) {
    Start();
    Lose();
    Frame();
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused);
    EXPECT_LT(TestWorld().GetTime().TimeScale(), 0.05f) << "the field slows to a near stop";
    EXPECT_EQ(audio::AudioManager::Instance()->m_gameMusic->Pitch(), 0.0f);
    EXPECT_EQ(Panel().m_levelValueField->GetText(), "1") << "level 0 was played as level 1";

    TakeSecondChance();
    EXPECT_TRUE(Eng().AppPaused()) << "a full-screen ad pauses the app";
    EXPECT_TRUE(AdClose().ActiveInHierarchy()) << "the card is on screen";
    // Taken once the app is paused, so from here the count can grow only when the ad lets go.
    const int before = gameFrames;
    EXPECT_TRUE(FramesUntil([&] { return !Eng().AppPaused(); }, 400));
    // The driver frame that polls the resume event clears the pause first and then runs the game
    // in the same pass. FramesUntil checks its condition right after that frame and stops, which
    // gives exactly one.
    EXPECT_EQ(gameFrames, before + 1) << "no game frame runs under the ad, one as it resumes";

    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    EXPECT_FALSE(Panel().gameObject().ActiveSelf());
    shooter::Shooter* shooter = core::GameManager::Instance()->ActiveShooter();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->IsUntouchable());
    EXPECT_TRUE(shooter->m_forceField->ActiveSelf()) << "its force field shows";
    const int continued = gameFrames;
    EXPECT_TRUE(FramesUntil([&] { return !shooter->IsUntouchable(); }, 600));
    // 3 s at 60 frames a second is 180 frames. Only a lower bound is checked, as the protection
    // may end a little later.
    EXPECT_GE(gameFrames - continued, 3 * 60) << "3 s of game time later it can be hit again";
    EXPECT_EQ(TestWorld().GetTime().TimeScale(), 1.0f);

    const std::vector<std::string> expected{"HandleRewardBasedVideoOpened event received",
                                            "HandleUserEarnedSecondChanceReward event received",
                                            "HandleRewardedAdClosed event received",
                                            "SecondChance"};
    // Keeps just the log lines that equal one of the expected texts, in the order logged.
    // Comparing the whole list then catches a missing, repeated or misplaced event, such as the
    // game continuing before the ad reports its closing.
    std::vector<std::string> seen;
    for (const auto& line : m_log.Lines())
        for (const auto& text : expected)
            if (line.text == text) seen.push_back(text);
    EXPECT_EQ(seen, expected);

    // Lost again in the same level: no second offer, the results at once.
    Controller().FailLevel();
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 120));
    EXPECT_FALSE(Panel().m_secondChancePanel->ActiveSelf());
    EXPECT_TRUE(Panel().m_failedTextImage->ActiveSelf());
}

// The ad is closed before its end: no reward comes, the app resumes, and the results follow.
TEST_F(EndLevelPanelTest, AdClosedEarlyGoesOnToTheResults) {
    Start();
    Lose();
    TakeSecondChance();
    // Far enough in to be watching the ad but still before its reward, as the absent reward line
    // below confirms.
    Frames(60);
    TapOn(AdClose());
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 120)) << "the game does not wait";
    EXPECT_FALSE(m_log.Contains("HandleUserEarnedSecondChanceReward event received"));
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused);
    EXPECT_TRUE(Panel().m_failedTextImage->ActiveSelf());
    Dismiss();
    // Ready rather than Playing: a loss goes back to the main screen, and the next level waits for
    // a tap.
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);
    EXPECT_EQ(TestWorld().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Panel().GameFailCount(), 1);
}

// The paces of the offer and the results are fixed steps per frame, whatever the game time.
TEST_F(EndLevelPanelTest, WithNoAdTheRingRunsOutAndTheResultsFollowAtTheirPaces) {
    Start(Fill::Fail);
    // Called directly instead of through Lose, which would use up the fade-in frames that the
    // first count measures.
    Controller().FailLevel();
    int frames = 0;
    // Each call starts again from 0, so a result is the number of frames since the previous check.
    // The cap of 1000 makes a condition that does not come true fail the range check instead of
    // looping on.
    auto count = [&](auto done) {
        frames = 0;
        while (!done() && frames < 1000) {
            Frame();
            ++frames;
        }
        return frames;
    };
    EXPECT_NEAR(count([&] { return OfferUp(); }), 51, 3) << "the offer fades in";
    EXPECT_FALSE(Panel().m_skipSecondChanceButton->gameObject().ActiveSelf());
    EXPECT_NEAR(count([&] { return Panel().m_skipSecondChanceButton->gameObject().ActiveSelf(); }),
                50, 2)
        << "'No thanks' shows after about 50 frames of the ring";
    // The tap takes 2 frames and the wait 30, which are the 32 subtracted in the sum below.
    TapOn(Panel().m_secondChanceButton);
    Frames(30);
    EXPECT_FALSE(Network().CardUp()) << "no ad loaded, none shown";
    EXPECT_EQ(TestWorld().GetTime().TimeScale(), 0.0f);
    // 200 frames of ring less the 50 already counted and the 32 just spent leaves 118, plus 26 of
    // fade-out makes 144, so 140 to 148 passes.
    EXPECT_NEAR(count([&] { return !Panel().m_secondChancePanel->ActiveSelf(); }),
                200 - 50 - 32 + 26, 4)
        << "the ring runs out (200 frames in all), then the offer fades out in about 26";
    EXPECT_NEAR(count([&] { return ResultsUp(); }), 50, 2) << "the results fade in";
    EXPECT_TRUE(Panel().m_failedTextImage->ActiveSelf());
    EXPECT_EQ(Network().CardsShown(), 0);
}

TEST_F(EndLevelPanelTest, NoThanksSkipsTheOfferToTheResults) {
    Start();
    Lose();
    // The button appears about 50 frames into the ring, well before its end at 200, so the skip is
    // what closes the offer here.
    ASSERT_TRUE(FramesUntil(
        [&] { return Panel().m_skipSecondChanceButton->gameObject().ActiveInHierarchy(); }, 80));
    TapOn(Panel().m_skipSecondChanceButton);
    // Taking the offer must be impossible once it is declined, or an ad could open over the
    // results that are on their way.
    EXPECT_FALSE(Panel().m_secondChanceButton->Interactable()) << "while the offer fades out";
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 120));
    EXPECT_FALSE(Panel().m_secondChancePanel->ActiveSelf());
    EXPECT_EQ(Network().CardsShown(), 0);
    EXPECT_LT(TestWorld().GetTime().TimeScale(), 0.05f)
        << "the field stays stopped under the results";
    Dismiss();
    EXPECT_EQ(TestWorld().GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);
}

// Notifications as a faulty network might send them, from its own thread: a second-chance reward
// whose ad never reports its closing. The offer runs out as if no ad had come; a triple-gold ad
// afterwards gives its gold and does not continue the lost level.
TEST_F(EndLevelPanelTest, ASecondChanceRewardThatNeverClosesNeitherHangsNorContinuesLater) {
    Start(Fill::Fail);
    Controller().GainGoldForLevel(4);
    Lose();
    TapOn(Panel().m_secondChanceButton);
    // Runs one panel handler on a thread of its own and joins it, so the notification has been
    // delivered before the test goes on, and the steps stay in a fixed order.
    auto fromNetwork = [this](void (ui::EndLevelPanel::*handler)(const engine::ads::AdEventArgs&)) {
        ui::EndLevelPanel& panel = Panel();  // found here: the world runs on this thread
        std::thread([&panel, handler] { (panel.*handler)({}); }).join();
    };
    fromNetwork(&ui::EndLevelPanel::HandleRewardBasedVideoOpened);
    fromNetwork(&ui::EndLevelPanel::HandleUserEarnedSecondChanceReward);
    // The pause and resume that a full-screen ad would bring, here with the reward received but no
    // closing event before the resume.
    Eng().SetAppPaused(true);
    Eng().SetAppPaused(false);
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 400)) << "the game does not wait";
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused);

    // Read after the loss, so the difference below is the triple-gold reward alone.
    const int gold = Profile().Gold();
    // With Fill::Fail there is no ad to show, so the events that follow are fired by hand, this
    // time with the closing one included.
    TapOn(Panel().m_getTripleCoinButton);
    fromNetwork(&ui::EndLevelPanel::HandleRewardBasedVideoOpened);
    fromNetwork(&ui::EndLevelPanel::HandleUserEarnedTripleCoinReward);
    fromNetwork(&ui::EndLevelPanel::HandleRewardedAdClosed);
    Eng().SetAppPaused(true);
    Eng().SetAppPaused(false);
    Frame();
    // The level's 4 gold is taken as paid during play, so tripling adds only the other two shares,
    // 2 x 4 = 8.
    EXPECT_EQ(Profile().Gold(), gold + 8);
    EXPECT_EQ(Controller().CurrentGameState(), State::Paused) << "the lost level stays lost";
    EXPECT_TRUE(ResultsUp());
}

TEST_F(EndLevelPanelTest, TripleGoldLeavesTheProfileWithThreeTimesTheLevelsGold) {
    Start();
    const int before = Profile().Gold();
    // Coins picked up in play reach the profile one by one.
    Controller().GainGoldForLevel(7);
    // The level's tally and the profile are separate sums, so the test raises both, as play would.
    Profile().GainGold(7);
    Win();
    EXPECT_EQ(Panel().m_coinValueField->GetText(), "7");
    TapOn(Panel().m_getTripleCoinButton);
    ASSERT_TRUE(FramesUntil([&] { return Network().CardUp(); }, 30));
    ASSERT_TRUE(FramesUntil([&] { return !Eng().AppPaused(); }, 400));
    Frame();
    // 7 were in the profile already and the reward adds 14, so the total gain is 21, the same
    // figure the panel shows.
    EXPECT_EQ(Profile().Gold(), before + 21);
    EXPECT_EQ(Panel().m_coinValueField->GetText(), "21");
    EXPECT_FALSE(Panel().m_getTripleCoinButton->Interactable()) << "once per showing";
    Dismiss();
    Frames(40);
    EXPECT_TRUE(Panel().m_getTripleCoinButton->Interactable()) << "offered again next time";
}

// A late level's gold past a third of the int range: tripling stops at its end, as the other gold
// sums do.
TEST_F(EndLevelPanelTest, TripledGoldOfAHugeLevelStopsAtTheTopOfTheRange) {
    Start();
    // Fits an int, but the two extra shares are 3000000000 and the tripled sum 4500000000, both
    // above INT_MAX at 2147483647. The profile and the panel's label therefore both have to stop
    // at the limit.
    const int levelGold = 1500000000;
    Controller().GainGoldForLevel(levelGold);
    Profile().GainGold(levelGold);
    Win();
    TapOn(Panel().m_getTripleCoinButton);
    ASSERT_TRUE(FramesUntil([&] { return Network().CardUp(); }, 30));
    ASSERT_TRUE(FramesUntil([&] { return !Eng().AppPaused(); }, 400));
    Frame();
    EXPECT_EQ(Profile().Gold(), INT_MAX);
    EXPECT_EQ(Panel().m_coinValueField->GetText(), "2147483647");
}

TEST_F(EndLevelPanelTest, TheTenthDismissedLossShowsTheInterstitialAndWinsDoNotCount) {
    // Boots without Start, because LoseAndDismiss begins with the tap that starts a level.
    BootWithAds(Fill::Fill);
    Frames(60);
    for (int loss = 1; loss <= 9; ++loss) {
        LoseAndDismiss();
        // The sixth loss is played by hand: dismissing the win has already started the next level,
        // so the opening tap of LoseAndDismiss would land in play.
        if (loss == 5) {  // a win between the losses
            TapAt();
            Win();
            Dismiss();
            Controller().FailLevel();  // the next level, lost at once
            ASSERT_TRUE(FramesUntil([&] { return OfferUp(); }, 120));
            ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 400));
            Dismiss();
            Frames(40);
            // Counts the loss inside this branch, so the checks below expect 6, and the loop goes
            // on with 7 and ends after nine losses in all.
            ++loss;
        }
        ASSERT_EQ(Panel().GameFailCount(), loss);
        ASSERT_EQ(Network().CardsShown(), 0);
    }
    LoseAndDismiss();
    EXPECT_EQ(Network().CardsShown(), 1);
    // Showing the interstitial starts the count over, so the next one is again ten losses away.
    EXPECT_EQ(Panel().GameFailCount(), 0);
    EXPECT_TRUE(m_log.Contains("Ads: test interstitial shown"));
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);
}

// A won level's results offer the way to the shops before the next level; a lost level's
// results need none, their dismiss already goes there.
TEST_F(EndLevelPanelTest, AfterAWinTheMenuButtonEndsTheLevelOnTheMainScreen) {
    Start();
    Lose();
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 400));
    EXPECT_FALSE(Panel().m_mainScreenButton->gameObject().ActiveSelf()) << "not after a loss";
    Dismiss();
    // The main screen has to accept presses before the tap below can start a level; the panel
    // being gone is not enough.
    ASSERT_TRUE(FramesUntil(
        [&] { return Controller().m_mainUIController->MainScreenTakesPresses(); }, 200));

    TapAt();
    ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
    const int levelBefore = Profile().Level();
    Win();
    ASSERT_TRUE(Panel().m_mainScreenButton->gameObject().ActiveInHierarchy());
    TapOn(Panel().m_mainScreenButton);
    // This button would lead to the next level after a win. The first press has to hold, which the
    // Ready state and the single level gained show below.
    TapOn(Panel().m_dismissEndLevelPanelButton);  // a second press while the cover comes
    ASSERT_TRUE(FramesUntil([&] { return !Panel().gameObject().ActiveSelf(); }, 60));
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready) << "the main screen, no next level";
    EXPECT_EQ(Profile().Level(), levelBefore + 1) << "the win counts";
    EXPECT_EQ(Panel().GameFailCount(), 1) << "only the loss counts toward the interstitial";
}

TEST_F(EndLevelPanelTest, ASecondDismissWhileTheScreenIsCoveredChangesNothing) {
    Start();
    Lose();
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 400));
    ui::ScreenFader& fader = *Panel().m_screenFader;
    TapOn(Panel().m_dismissEndLevelPanelButton);
    EXPECT_TRUE(fader.IsPassing());
    // Calls the handler directly, so the guard against a second dismissal is tested in the panel
    // itself and not in the button's input handling.
    Panel().DismissEndLevelPanel();  // a second press reaches it before the cover is whole
    ASSERT_TRUE(FramesUntil([&] { return !fader.IsPassing(); }, 120));
    // Acting on both calls would count the loss twice and give 2.
    EXPECT_EQ(Panel().GameFailCount(), 1) << "the level ended once";
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);
}

// A bullet already in flight when the level was lost breaks the last block: the win stands.
TEST_F(EndLevelPanelTest, WinByABulletInFlightAfterALossStands) {
    Start();
    gameplay::CircleBlock* last = nullptr;
    // The condition also picks the block: it stores the last match in the pool, near the middle
    // and low enough on the field, and stops the wait once there is one.
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (auto& b : Controller().RuntimeBlockPool())
                if (b && b->gameObject().ActiveInHierarchy() &&
                    std::fabs(b->transform().Position().x) < 3.0f &&
                    b->transform().Position().y < 3.0f)
                    last = b.Get();
            return last != nullptr;
        },
        1200))
        << "a block is on the field";
    // Leaves one block to go whatever the level's total is, so the single hit below completes the
    // level.
    Controller().SetDestroyedBlockCount(Controller().TotalBlockCountToDestroy() - 1);
    // Read before the loss, so the bullet can be placed 1.5 units straight below the block.
    const engine::Vec3 at = last->transform().Position();
    Controller().FailLevel();
    Frame();
    ASSERT_EQ(Controller().CurrentGameState(), State::Paused);

    shooter::Bullet* bullet = Controller().m_shooterController->BulletPool().front().Get();
    // Enough power to break the block in one hit, whatever strength it has left.
    bullet->SetBulletPower(1e9f);
    bullet->transform().SetPosition({at.x, at.y - 1.5f, 0.0f});
    bullet->ActivateBullet();
    bullet->FireBullet(1.0f);
    // Time is slowed after the loss, so the short flight is spread over many frames and the limit
    // is wide.
    ASSERT_TRUE(
        FramesUntil([&] { return Controller().CurrentGameState() == State::Finished; }, 2000))
        << "the bullet reaches the block in the slowed field";
    ASSERT_TRUE(FramesUntil([&] { return ResultsUp(); }, 200)) << "the offer closes";
    EXPECT_FALSE(Panel().m_secondChancePanel->ActiveSelf());
    EXPECT_TRUE(Panel().m_completedTextImage->ActiveSelf());
    EXPECT_FALSE(Panel().m_failedTextImage->ActiveSelf());
    // The win has advanced the profile from 0 to 1 even though the level had been failed first.
    EXPECT_EQ(Profile().Level(), 1);
    EXPECT_EQ(Panel().m_levelValueField->GetText(), "1");
    Dismiss();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "on to the next level";
    // The overturned loss is not counted toward the interstitial either.
    EXPECT_EQ(Panel().GameFailCount(), 0);
}

}  // namespace
