/*
 * Pins the numeric behaviour of SmoothDamp and the random generator. The SmoothDamp tests count
 * steps until a value crosses a limit, so a small change in the formula shows as a different
 * count. The generator tests check the ends of its ranges and that a seed repeats its draws.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace {

using engine::Mathf;

// Steps a SmoothDamp from `from` toward `to` and returns the first step at which `reached` holds.
template <class Reached>
int FirstStep(float from, float to, float dt, Reached reached, float* valueAtStep = nullptr) {
    float value = from;
    // SmoothDamp updates the velocity it is given, so it must live across the steps of one ramp.
    float velocity = 0.0f;
    for (int step = 1; step < 1000; ++step) {
        value = Mathf::SmoothDamp(value, to, velocity, 1.0f, 10.0f, dt);
        if (reached(value)) {
            if (valueAtStep) *valueAtStep = value;
            return step;
        }
    }
    // A ramp that never gets there fails the comparison instead of looping for ever.
    return -1;
}

TEST(SmoothDamp, ReachesTheKnownStepsOfTheTimeScaleRamp) {
    // The targets lie a little beyond the limits tested, so the value crosses the limit instead of
    // creeping towards it. 56 steps of 0.06 s make 3.36 s.
    EXPECT_EQ(FirstStep(0.0f, 1.01f, 0.06f, [](float v) { return v >= 1.0f; }), 56);
    EXPECT_EQ(FirstStep(1.0f, -0.1f, 0.08f, [](float v) { return v <= 0.0f; }), 26);
}

TEST(SmoothDamp, TwoValuesSideBySideKeepTheirOwnVelocities) {
    float a = 1.0f, va = 0.0f;
    float b = 0.0f, vb = 0.0f;
    int step = 0;
    while (b < 1.0f && step < 1000) {
        ++step;
        a = Mathf::SmoothDamp(a, 0.0f, va, 1.0f, 10.0f, 0.06f);
        b = Mathf::SmoothDamp(b, 1.1f, vb, 1.0f, 10.0f, 0.04f);
    }
    EXPECT_EQ(step, 51);
    EXPECT_NEAR(a, 0.0158f, 0.0005f);
}

TEST(SmoothDamp, VectorFormMatchesTheScalarFormOnOneAxis) {
    engine::Vec3 v{}, vel{};
    float s = 0.0f, sv = 0.0f;
    for (int i = 0; i < 30; ++i) {
        v = Mathf::SmoothDamp(v, {1.01f, 0, 0}, vel, 1.0f, 10.0f, 0.06f);
        s = Mathf::SmoothDamp(s, 1.01f, sv, 1.0f, 10.0f, 0.06f);
        ASSERT_NEAR(v.x, s, 1e-5f);
    }
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsIncludeBoth) {
    engine::Random random;
    // A fixed seed keeps the 10000 draws, and so the result, the same in each run.
    random.InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        int n = random.Range(2, 6);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 6);
        sawLow |= n == 2;
        sawHigh |= n == 5;
        float f = random.Range(1.1f, 1.6f);
        ASSERT_GE(f, 1.1f);
        ASSERT_LE(f, 1.6f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(random.Range(3, 3), 3);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    engine::Random random;
    random.InitState(42);
    int a = random.Range(0, 1000000);
    float b = random.Value();
    // Seeding again must restart integer and float draws alike, taken in the same order.
    random.InitState(42);
    EXPECT_EQ(random.Range(0, 1000000), a);
    EXPECT_EQ(random.Value(), b);
}

}  // namespace
