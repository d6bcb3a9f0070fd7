/*
 * Checks how routines started on a behaviour advance, wait and end. StartCoroutine runs a routine
 * up to its first wait, and later frames resume it once its wait is over. Runner offers one
 * routine for each kind of wait and records progress in its step count and log, which the tests
 * read between frames. The last test leaves the engine out and drives a world's scheduler by hand.
 */
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::EngineFixture;

class Runner : public engine::Behaviour {
    ENGINE_COMPONENT(Runner)
  public:
    std::vector<std::string> log;
    int steps = 0;
    bool flag = false;
    RoutineHandle handle;

    void Update() override { log.push_back("Update"); }

    Routine Counter() {
        // Each resume adds one step, so the count is one for the start plus one for each frame
        // since.
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
    Routine EndsAtOnce() {
        ++steps;
        co_return;
    }
    Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        log.push_back("seconds");
    }
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        log.push_back("end of frame");
    }
    Routine Until() {
        // The condition reads the member when it is tested, so a flag set between frames is seen
        // at the next test.
        co_await engine::WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine StopsItself() {
        ++steps;
        // The first step runs inside StartCoroutine, so the object goes inactive before the caller
        // has its handle. The second increment must never be reached.
        gameObject().SetActive(false);  // stops this very routine
        co_await engine::NextFrame{};
        ++steps;
    }
};

class RoutineTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this] { runner = TestWorld().Create("runner")->AddComponent<Runner>(); });
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    RoutineHandle h = runner->StartCoroutine(runner->Counter());
    EXPECT_EQ(runner->steps, 1);
    EXPECT_TRUE(h);
    Step(3);
    // One step from StartCoroutine and three from the frames.
    EXPECT_EQ(runner->steps, 4);
}

TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepLeavesAnEmptyHandle) {
    runner->handle = runner->StartCoroutine(runner->EndsAtOnce());
    EXPECT_EQ(runner->steps, 1);
    EXPECT_FALSE(runner->handle) << "so 'start unless set' can start it again";
}

TEST_F(RoutineTest, StoppingEmptiesTheHandleAndEndsTheRoutine) {
    runner->handle = runner->StartCoroutine(runner->Counter());
    runner->StopCoroutine(runner->handle);
    // StopCoroutine empties the very handle it was given, so the owner need not clear it.
    EXPECT_FALSE(runner->handle);
    Step(2);
    EXPECT_EQ(runner->steps, 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesEvenFromInsideOne) {
    RoutineHandle a = runner->StartCoroutine(runner->Counter());
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(a);
    // Activating the object again does not bring the old routine back. The count is reset so that
    // only StopsItself adds to it.
    runner->gameObject().SetActive(true);
    runner->steps = 0;
    RoutineHandle b = runner->StartCoroutine(runner->StopsItself());
    EXPECT_FALSE(b);
    Step(2);
    EXPECT_EQ(runner->steps, 1);
}

TEST_F(RoutineTest, WaitForSecondsStretchesWithTheTimeScaleAndNeverEndsAtZero) {
    TestWorld().GetTime().SetTimeScale(0.5f);
    runner->StartCoroutine(runner->Seconds(1.0f));
    Step(60);  // 0.5 s of game time
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "seconds"), 0);
    // 121 frames at half speed make about 1.008 s of game time, one frame more than the second
    // needs, so rounding cannot decide the result.
    Step(61);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "seconds"), 1);

    // At scale 0 game time stands still: even 300 frames do not use up 0.1 s, and the count keeps
    // the 1 from the wait above.
    TestWorld().GetTime().SetTimeScale(0.0f);
    runner->StartCoroutine(runner->Seconds(0.1f));
    Step(300);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "seconds"), 1);
}

TEST_F(RoutineTest, EndOfFrameWaitRunsAfterUpdateInTheSameFrame) {
    // Gets the runner's first frame out of the way, so the log holds the tested frame alone.
    Step();
    runner->log.clear();
    runner->StartCoroutine(runner->EndOfFrame());
    Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"Update", "end of frame"}));
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    runner->StartCoroutine(runner->Until());
    Step(3);
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "until"), 0);
    runner->flag = true;
    Step();
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "until"), 1);
}

TEST_F(RoutineTest, FixedStepsFollowGameTime) {
    // Counted as a difference, so fixed steps made before this point do not matter.
    uint64_t before = Eng().FixedStepCount();
    Step(60);  // one second at scale 1: fifty steps of 0.02 s
    EXPECT_EQ(Eng().FixedStepCount() - before, 50u);
    TestWorld().GetTime().SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(Eng().FixedStepCount() - before, 50u);
}

// Each world runs its own routines: a handle answers from the scheduler of the world that started
// it, with no engine running and beside another world whose routine sits in the same slot.
TEST(WorldRoutinesTest, EachWorldAnswersForItsOwnRoutinesWithoutAnEngine) {
    engine::World a;
    engine::World b;
    auto* first = a.Create("runner")->AddComponent<Runner>();
    auto* second = b.Create("runner")->AddComponent<Runner>();
    RoutineHandle inA = first->StartCoroutine(first->Counter());
    RoutineHandle inB = second->StartCoroutine(second->Counter());
    // With slot and generation equal, only the world can tell the two handles apart, so these
    // checks make the rest of the test meaningful.
    ASSERT_EQ(inA.Slot(), inB.Slot());
    ASSERT_EQ(inA.Generation(), inB.Generation());
    EXPECT_TRUE(inA);
    EXPECT_TRUE(inB);

    // No engine drives this world, so the test sets the scheduler's clock and runs the frame
    // itself.
    a.Routines().SetClock(1, 0, 0.0, 0.0);
    a.Routines().RunFrame();
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 1) << "a world's frame resumes only its own routines";

    // StopCoroutine empties the handle it gets, so a copy is kept to see that the scheduler itself
    // reports the routine as ended.
    const RoutineHandle stopped = inA;
    first->StopCoroutine(inA);
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(inB) << "the other world's routine in the same slot still runs";
}

}  // namespace
