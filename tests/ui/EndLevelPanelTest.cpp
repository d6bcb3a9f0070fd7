#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/EndLevelPanel.h"

namespace {

using gameplay::GameController;
using State = GameController::GameState;
using testing_support::GameFixture;

class EndLevelPanelTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();
    }
    ui::EndLevelPanel& Panel() { return *Controller().m_endLevelPanel; }
    // A finger pressing the panel's button and lifting, as a player taps it.
    void TapContinue() {
        engine::ui::Rect r = Panel()
                                 .m_dismissEndLevelPanelButton->gameObject()
                                 .GetComponent<engine::ui::RectTransform>()
                                 ->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(EndLevelPanelTest, WonLevelShowsItsResultsAndContinuesWithTheNextLevel) {
    Tap();
    Controller().UpdateScore(12);
    Controller().SetDestroyedBlockCount(Controller().TotalBlockCountToDestroy());
    Step();
    ASSERT_TRUE(Panel().gameObject().ActiveSelf());
    EXPECT_TRUE(Panel().m_completedTextImage->ActiveSelf());
    EXPECT_FALSE(Panel().m_failedTextImage->ActiveSelf());
    EXPECT_EQ(Panel().m_levelValueField->GetText(), "1") << "the level just won, counted from 1";
    EXPECT_EQ(Panel().m_scoreValueField->GetText(), "12");
    EXPECT_EQ(Panel().m_highestScoreValueField->GetText(), "12");

    TapContinue();
    EXPECT_FALSE(Panel().gameObject().ActiveSelf());
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing);
    EXPECT_EQ(Controller().Score(), 0);
    EXPECT_EQ(Controller().RuntimeBlockPool().size(), 2u) << "level 1 has two blocks";
}

TEST_F(EndLevelPanelTest, LostLevelReturnsToTheMainScreenWhenDismissed) {
    Tap();
    Controller().FailLevel();
    Step();
    ASSERT_EQ(Controller().CurrentGameState(), State::Paused);
    EXPECT_TRUE(Panel().m_failedTextImage->ActiveSelf());
    TapContinue();
    EXPECT_EQ(Controller().CurrentGameState(), State::Ready);
    EXPECT_EQ(Panel().GameFailCount(), 1);
    EXPECT_TRUE(Controller().RuntimeBlockPool().empty());
    EXPECT_EQ(Profile().Level(), 0);
    Tap();
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "the next tap starts again";
}

}  // namespace
