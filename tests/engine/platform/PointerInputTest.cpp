#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FieldLayout.h"
#include "engine/platform/PointerTracker.h"

namespace {

using engine::FieldLayout;
using engine::InputFrame;
using engine::PointerTracker;
using engine::TouchPhase;
using engine::Vec2;

TEST(FieldLayout, FitsTheNineBySixteenFieldCentredWithBars) {
    struct Case {
        int w, h;
        int x, y, fw, fh;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // the default window: no bars
        {1080, 1920, 0, 0, 1080, 1920},  // a phone
        {800, 600, 231, 0, 338, 600},    // landscape: bars left and right
        {300, 900, 0, 183, 300, 533},    // taller than 9:16: bars above and below
        {541, 960, 0, 0, 540, 960},      // one pixel too wide: rounds, a zero bar
        {1, 1, 0, 0, 1, 1},              // degenerate: still a drawable field
    };
    for (const Case& c : cases) {
        FieldLayout f(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(f.X(), c.x);
        EXPECT_EQ(f.Y(), c.y);
        EXPECT_EQ(f.Width(), c.fw);
        EXPECT_EQ(f.Height(), c.fh);
    }
}

TEST(FieldLayout, ScreenOriginIsTheFieldsBottomLeftWithYUp) {
    FieldLayout f(300, 900);  // field at y 183..716
    EXPECT_EQ(f.OutputToField({0.0f, 716.0f}), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(f.OutputToField({300.0f, 183.0f}), (Vec2{300.0f, 533.0f}));
    EXPECT_EQ(f.OutputToField({10.5f, 183.5f}), (Vec2{10.5f, 532.5f}));
    // Points in the bars fall outside the field rather than being clamped.
    EXPECT_LT(f.OutputToField({5.0f, 800.0f}).y, 0.0f);
    const Vec2 p{123.25f, 456.5f};
    EXPECT_EQ(f.FieldToOutput(f.OutputToField(p)), p);
}

// The frame's touches as "id+phase" words, e.g. "0B 1S": Began, Moved, Stationary, Ended,
// Canceled.
std::string Touches(const PointerTracker& t) {
    InputFrame frame;
    t.Fill(frame);
    std::string seen;
    for (int i = 0; i < frame.touchCount; ++i) {
        const engine::Touch& touch = frame.touches[static_cast<size_t>(i)];
        if (!seen.empty()) seen += ' ';
        seen += std::to_string(touch.fingerId);
        seen += "BMSEC"[static_cast<int>(touch.phase)];
    }
    return seen;
}

constexpr PointerTracker::FingerKey kA{1, 100};
constexpr PointerTracker::FingerKey kB{1, 200};
constexpr PointerTracker::FingerKey kC{2, 100};  // same finger number, another device

TEST(PointerTracker, AFingerGoesThroughItsPhasesOneFrameAtATime) {
    PointerTracker t;
    t.BeginFrame();
    t.FingerDown(kA, {10, 10});
    t.FingerMoved(kA, {12, 10});  // moving in the frame it lands is still Began
    EXPECT_EQ(Touches(t), "0B");
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "0S");
    t.BeginFrame();
    t.FingerMoved(kA, {20, 30});
    EXPECT_EQ(Touches(t), "0M");
    InputFrame frame;
    t.Fill(frame);
    EXPECT_EQ(frame.touches[0].position, (Vec2{20, 30}));
    t.BeginFrame();
    t.FingerUp(kA, {21, 31});
    EXPECT_EQ(Touches(t), "0E");
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "");
}

TEST(PointerTracker, ATapInsideOneFrameBeginsThenEndsOnTheNext) {
    PointerTracker t;
    t.BeginFrame();
    t.FingerDown(kA, {5, 5});
    t.FingerUp(kA, {6, 6});
    EXPECT_EQ(Touches(t), "0B");
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "0E");
    InputFrame frame;
    t.Fill(frame);
    EXPECT_EQ(frame.touches[0].position, (Vec2{6, 6}));
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "");
}

TEST(PointerTracker, FingerIdsAreTheLowestFreeAndStayWithTheirFinger) {
    PointerTracker t;
    t.BeginFrame();
    t.FingerDown(kA, {});
    t.FingerDown(kB, {});
    t.FingerDown(kC, {});
    EXPECT_EQ(Touches(t), "0B 1B 2B");
    t.BeginFrame();
    t.FingerUp(kA, {});
    // The platform may reuse a finger number at once: the new touch gets a fresh id while the
    // old one still reports its end.
    t.FingerDown(kA, {});
    EXPECT_EQ(Touches(t), "0E 1S 2S 3B");
    t.BeginFrame();
    t.FingerDown(kB, {4, 4});  // already down: a move, not a second touch
    EXPECT_EQ(Touches(t), "1M 2S 3S");
    t.FingerDown({9, 9}, {});
    EXPECT_EQ(Touches(t).substr(0, 2), "0B");
}

TEST(PointerTracker, KeepsAtMostTenFingers) {
    PointerTracker t;
    t.BeginFrame();
    for (int i = 0; i < 12; ++i)
        t.FingerDown({0, i}, {});
    EXPECT_EQ(Touches(t), "0B 1B 2B 3B 4B 5B 6B 7B 8B 9B");
    t.FingerUp({0, 11}, {});  // the one that never got an id
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "0S 1S 2S 3S 4S 5S 6S 7S 8S 9S");
}

TEST(PointerTracker, LosingFocusCancelsFingersAndReleasesButtons) {
    PointerTracker t;
    t.BeginFrame();
    t.FingerDown(kA, {});
    t.MouseButton(1, true);
    t.BeginFrame();
    t.FingerDown(kB, {});  // lands in the very frame focus goes
    t.CancelAll();
    InputFrame frame;
    t.Fill(frame);
    EXPECT_EQ(Touches(t), "0C 1B");
    EXPECT_TRUE(frame.mouseUp[1]);
    EXPECT_FALSE(frame.mouseHeld[1]);
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "1C");
    t.FingerUp(kB, {});  // a late release of a cancelled finger changes nothing
    t.BeginFrame();
    EXPECT_EQ(Touches(t), "");
}

TEST(PointerTracker, MouseButtonsReportPressAndReleaseOnSeparateFrames) {
    struct Frame {
        std::vector<bool> events;  // button 0 down (true) / up (false) during the frame
        bool down, held, up;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"click inside one frame",
         {{{true, false}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
        {"press, hold, release",
         {{{true}, true, true, false},
          {{}, false, true, false},
          {{false}, false, false, true},
          {{}, false, false, false}}},
        {"release without press", {{{false}, false, false, false}}},
        {"double press counts once", {{{true, true}, true, true, false}, {{}, false, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerTracker t;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            t.BeginFrame();
            for (bool down : c.frames[i].events)
                t.MouseButton(0, down);
            InputFrame frame;
            t.Fill(frame);
            EXPECT_EQ(frame.mouseDown[0], c.frames[i].down);
            EXPECT_EQ(frame.mouseHeld[0], c.frames[i].held);
            EXPECT_EQ(frame.mouseUp[0], c.frames[i].up);
        }
    }
}

}  // namespace
