#include <gtest/gtest.h>

#include <algorithm>

#include "bot/StepClock.h"

namespace {

using bot::FieldView;
using bot::StepClock;

// The clock only sees whether each frame moved the field; the engine's fixed-step loop is played
// alongside it and its true lead must stay within the clock's bounds, which close in on it.
TEST(StepClockTest, ClosesInOnThePhysicsPhaseFromWhichFramesMovedTheField) {
    struct Case {
        const char* rate;
        float frameSeconds;
        double startLead;
        bool narrows;  // frames shorter than a step pin the phase down to within a frame
    };
    const Case cases[] = {
        {"60 Hz", 1.0f / 60.0f, 0.0, true},
        {"60 Hz, started mid-step", 1.0f / 60.0f, 0.013, true},
        {"75 Hz", 1.0f / 75.0f, 0.004, true},
        {"144 Hz", 1.0f / 144.0f, 0.019, true},
        {"30 Hz: two steps in some frames", 1.0f / 30.0f, 0.007, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        StepClock clock;
        double lead = c.startLead;
        float widest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            lead += c.frameSeconds;
            int steps = 0;
            while (lead + 1e-9 >= StepClock::kStep) {
                lead -= StepClock::kStep;
                ++steps;
            }
            clock.Advance(c.frameSeconds,
                          steps ? FieldView::Motion::Moved : FieldView::Motion::Still);
            ASSERT_LE(clock.LeadMin(), lead + 1e-4) << "frame " << frame;
            ASSERT_GE(clock.LeadMax(), lead - 1e-4) << "frame " << frame;
            if (frame >= 30) widest = std::max(widest, clock.LeadMax() - clock.LeadMin());
        }
        if (c.narrows) {
            EXPECT_LT(widest, 0.6f * c.frameSeconds);
        }
    }
}

// Frames that show nothing to compare (no block in sight) keep what is known while it lasts.
TEST(StepClockTest, FramesWithNothingToCompareKeepThePhaseWithinItsBounds) {
    StepClock clock;
    double lead = 0.0;
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) {
        lead += frame;
        int steps = 0;
        while (lead + 1e-9 >= StepClock::kStep) {
            lead -= StepClock::kStep;
            ++steps;
        }
        // A stretch of frames with the field empty in the middle.
        FieldView::Motion motion = (i > 200 && i < 260) ? FieldView::Motion::Unknown
                                   : steps              ? FieldView::Motion::Moved
                                                        : FieldView::Motion::Still;
        clock.Advance(frame, motion);
        ASSERT_LE(clock.LeadMin(), lead + 1e-4) << "frame " << i;
        ASSERT_GE(clock.LeadMax(), lead - 1e-4) << "frame " << i;
    }
    EXPECT_LT(clock.LeadMax() - clock.LeadMin(), 0.6f * frame)
        << "narrowed again once the field showed";
}

}  // namespace
