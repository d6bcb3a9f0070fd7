/*
 * Plays a booted level and checks the bar, the score, the gold and the level numbers of the HUD.
 * SetUp boots the scene, runs one frame and taps to start the level. The tests then drive the bar
 * with FillBar or the controller and read it back through Fill, stepping frames in between where a
 * fill needs time.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/UIHUDController.h"

namespace {

using testing_support::GameFixture;

// The HUD of a level being played.
class HudTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        Step();
        Tap();
    }
    ui::UIHUDController& Hud() { return *Controller().m_uiHudController; }
    float Fill() { return Hud().m_barHorFill->FillAmount(); }
};

TEST_F(HudTest, BarFillsAtAFixedStepAndIgnoresASecondFillWhileItRuns) {
    Hud().FillBar(0.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.02f) << "the first step runs at once";
    Hud().FillBar(0.9f);
    // From 0.02 the bar needs 24 more steps of 0.02 to reach 0.5, so 30 frames are enough. Had the
    // second call replaced the target, the bar would stand above 0.5 by now.
    Step(30);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "the running fill kept its own target";
    Hud().FillBar(0.9f);
    Step(30);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
}

TEST_F(HudTest, LowerTargetIsAppliedAtOnce) {
    Hud().m_barHorFill->SetFillAmount(0.8f);
    Hud().FillBar(0.25f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    Hud().FillBar(0.3f);
    EXPECT_FLOAT_EQ(Fill(), 0.27f) << "the jump ended its fill at once";
}

TEST_F(HudTest, EndLevelEmptiesTheBarAndShowsScoreZeroAndTheNextLevel) {
    Profile().GainGold(37);
    Step();
    EXPECT_EQ(Hud().m_coinValueField->GetText(), "37") << "gold follows the profile each frame";
    Controller().UpdateScore(120);
    EXPECT_EQ(Hud().m_scoreValueField->GetText(), "120");
    Hud().FillBar(0.6f);
    // Five frames leave the bar far short of 0.6, so EndLevel meets a fill in progress.
    Step(5);
    Profile().SetLevel(4);
    Controller().EndLevel();
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Hud().m_scoreValueField->GetText(), "0");
    EXPECT_EQ(Hud().m_levelValueField->GetText(), "5");
    EXPECT_EQ(Hud().m_currentLevelValueField->GetText(), "4");
    EXPECT_EQ(Hud().m_nextLevelValueField->GetText(), "5");
}

}  // namespace
