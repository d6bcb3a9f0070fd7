#include <functional>
#include <vector>

#include "engine/platform/FieldLayout.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "support/GameFixture.h"
#include "ui/PauseScreen.h"

namespace {

using gameplay::GameController;
using State = GameController::GameState;
using testing_support::GameFixture;

// A window whose events a test scripts, poll by poll: a finger, focus lost, focus back.
class ScriptedWindow final : public engine::Platform {
  public:
    using Script = std::function<void(int poll, engine::InputFrame&, engine::PlatformEvents&)>;
    explicit ScriptedWindow(Script script) : m_script(std::move(script)) {}

    engine::Status Init() override { return {}; }
    void PollEvents(engine::InputFrame& input, engine::PlatformEvents& events) override {
        input = engine::InputFrame{};
        m_script(m_polls++, input, events);
    }
    double FrameDelta() override { return 1.0 / 60.0; }
    void Present() override { ++m_presents; }

    int Presents() const { return m_presents; }

  private:
    Script m_script;
    int m_polls = 0;
    int m_presents = 0;
};

class FocusPauseTest : public GameFixture {};

// Back in focus, a level waits under "PAUSED" for a new press: coming back straight into play
// would often drop the player into a ball.
TEST_F(FocusPauseTest, FocusLossFreezesTheLevelSavesTheProfileAndANewPressPlaysOn) {
    Boot();
    constexpr int kLost = 60, kBack = 200, kPress = 230, kPolls = 260;
    struct Seen {
        double gameTime;
        uint64_t frame;
        engine::Vec3 block;
        bool saved;
    };
    std::vector<Seen> paused;
    std::vector<double> held;  // game time while back in focus, before the press
    bool shownHeld = true;
    const engine::Vec2 middle{540, 960};
    ScriptedWindow window([&](int poll, engine::InputFrame& input, engine::PlatformEvents& events) {
        if (poll == 1) input.AddTouch(0, middle, engine::TouchPhase::Began);
        if (poll == 2) input.AddTouch(0, middle, engine::TouchPhase::Ended);
        if (poll == kLost) events.pause = true;
        if (poll == kBack) events.resume = true;
        if (poll == kPress) input.AddTouch(0, middle, engine::TouchPhase::Began);
        if (poll == kPress + 1) input.AddTouch(0, middle, engine::TouchPhase::Ended);
        if (poll > kBack + 1 && poll < kPress) {
            held.push_back(TestWorld().GetTime().GameTime());
            auto* pause = TestWorld().FindObjectOfType<ui::PauseScreen>();
            shownHeld =
                shownHeld && pause && pause->IsHolding() && pause->m_overlay->ActiveInHierarchy();
        }
        if (poll > kLost && poll < kBack) {
            const auto& blocks = Controller().RuntimeBlockPool();
            paused.push_back({TestWorld().GetTime().GameTime(), TestWorld().GetTime().FrameCount(),
                              blocks.empty() ? engine::Vec3{} : blocks[0]->transform().Position(),
                              store.HasKey("Player")});
        }
    });
    engine::FrameDriver driver(Eng(), window, nullptr, {kPolls - (kBack - kLost)});
    // The budget counts frames that ran: the run ends at the same poll as without the pause.
    EXPECT_EQ(driver.Run(), kPolls - (kBack - kLost));

    ASSERT_FALSE(paused.empty());
    for (const Seen& s : paused) {
        EXPECT_EQ(s.gameTime, paused.front().gameTime) << "time stood still";
        EXPECT_EQ(s.frame, paused.front().frame) << "no frame ran";
        EXPECT_EQ(s.block, paused.front().block) << "the level did not move on";
        EXPECT_TRUE(s.saved) << "the profile was saved when the focus went";
    }
    EXPECT_EQ(window.Presents(), kPolls) << "the window stayed drawn while paused";
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), held.back()) << "back in focus, the level waited for a press";
    EXPECT_TRUE(shownHeld) << "\"PAUSED\" was shown while it waited";
    EXPECT_FALSE(TestWorld().FindObjectOfType<ui::PauseScreen>()->m_overlay->ActiveSelf());
    EXPECT_EQ(Controller().CurrentGameState(), State::Playing) << "the level played on";
    EXPECT_GT(TestWorld().GetTime().GameTime(), paused.front().gameTime);
}

TEST(PointerToField, PointersInTheBarsTouchTheFieldsNearestEdge) {
    const engine::FieldLayout wide(1280, 720);  // field 405 x 720 at x 437
    struct Case {
        engine::Vec2 output, field;
    };
    const Case cases[] = {
        {{10.0f, 360.0f}, {0.0f, 360.0f}},      // left bar
        {{1270.0f, 100.0f}, {405.0f, 620.0f}},  // right bar
        {{640.5f, 360.0f}, {203.5f, 360.0f}},   // on the field: unchanged
        {{640.0f, -20.0f}, {203.0f, 720.0f}},   // above the window (a drag held outside)
        {{640.0f, 900.0f}, {203.0f, 0.0f}},     // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.x << "," << c.output.y);
        EXPECT_EQ(wide.PointerToField(c.output), c.field);
    }
}

}  // namespace
