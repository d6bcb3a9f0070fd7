// The busiest frame: fire speed 99, three cannons firing, the demo player aiming at the blocks
// and picking up coins, so that the measured frames hold hits, splits, coin drops and pick-ups
// (level 60, fire power 3: about half the frames hold a hit).
// Only steady play is timed (a level on, blocks left); the level starts and ends between are
// played untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/physics/PhysicsWorld2D.h"
#include "shooter/Bullet.h"
#include "shooter/ShooterController.h"
#include "support/AllocationCounter.h"
#include "support/BareWorldCopy.h"
#include "support/BotPlay.h"

namespace {

using Clock = bench::BotPlay::Clock;

void SetFullFireProfile(bench::GameHarness& g) {
    g.Profile().IncreaseFireSpeed(89);  // 99
    g.Profile().IncreaseFirePower(2.0f);
    g.Profile().SetLevel(60);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int64_t BulletsInFlight(bench::BotPlay& play) {
    int64_t n = 0;
    for (auto& b : play.Controller()->m_shooterController->BulletPool())
        n += b->IsActive() ? 1 : 0;
    return n;
}

// Counts what the timed frames held.
struct Held {
    int64_t frames = 0, hits = 0, splits = 0, pickups = 0, flying = 0, peak = 0;
    void Add(const bench::FrameEvents& e, int64_t inFlight) {
        ++frames;
        hits += e.hit;
        splits += e.split;
        pickups += e.pickup;
        flying += inFlight;
        peak = std::max(peak, inFlight);
    }
    void Report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max<int64_t>(frames, 1));
        state.counters["hit_frames"] = static_cast<double>(hits) / n;
        state.counters["split_frames"] = static_cast<double>(splits) / n;
        state.counters["pickup_frames"] = static_cast<double>(pickups) / n;
        state.counters["in_flight_mean"] = static_cast<double>(flying) / n;
        state.counters["in_flight_peak"] = static_cast<double>(peak);
    }
};

// Plays into the first level at full fire with bullets in the air.
void Warm(bench::BotPlay& play) {
    Clock::duration ignored{};
    for (int i = 0; i < 900; ++i)
        play.Frame(1.0 / 60.0, ignored);
}

void FrameAtFullFire(benchmark::State& state) {
    bench::BotPlay play(3, SetFullFireProfile);
    Warm(play);
    Held held;
    uint64_t allocations = 0;
    for (auto _ : state) {
        // Each iteration is one steady frame; the frames between levels are played untimed.
        for (;;) {
            Clock::duration spent{};
            const uint64_t before = bench::AllocationCount();
            const bench::FrameEvents e = play.Frame(1.0 / 60.0, spent);
            if (!e.steady) continue;
            allocations += bench::AllocationCount() - before;
            held.Add(e, BulletsInFlight(play));
            state.SetIterationTime(Seconds(spent));
            break;
        }
    }
    held.Report(state);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(held.frames, 1));
}
BENCHMARK(FrameAtFullFire)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same play, side by side with bare Box2D. Each sample copies the game's Box2D world into a
// fresh one (bodies, shapes, velocities, masses, awake and enabled states), steps the copy once
// untimed so that it has found its contacts as the game's world has, times the next
// kStepsPerSample steps of the copy, and then as many game frames of exactly one physics step
// each. Several steps are timed together because a step's cost swings with where the bullets are
// in Box2D's cycle of growing and rebuilding their broadphase boxes (the second step of a fresh
// copy alone costs about half the average). A sample in which the level ends is dropped. The
// ratio is the game's whole frame (every behaviour, the hits, splits and pick-ups, the contact
// reports, the transform sync) over the bare step.
void FrameAgainstBareBox2D(benchmark::State& state) {
    bench::BotPlay play(3, SetFullFireProfile);
    Warm(play);
    constexpr int kStepsPerSample = 8;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    int64_t samples = 0, bodies = 0;
    Held held;
    for (auto _ : state) {
        b2World bare(b2Vec2(0.0f, 0.0f));
        bench::CopyWorld(*engine::PhysicsWorld2D::Of(play.Game().Eng().GetWorld()), bare);
        bench::StepAsTheGame(bare);
        const auto bareStart = Clock::now();
        for (int i = 0; i < kStepsPerSample; ++i)
            bench::StepAsTheGame(bare);
        const auto bareSpent = Clock::now() - bareStart;
        Clock::duration gameSpent{};
        Held sample;
        bool steady = true;
        for (int i = 0; i < kStepsPerSample; ++i) {
            const bench::FrameEvents e = play.Frame(engine::Time::kFixedDeltaTime, gameSpent);
            steady = steady && e.steady;
            sample.Add(e, BulletsInFlight(play));
        }
        if (!steady) continue;
        bareSeconds += Seconds(bareSpent);
        gameSeconds += Seconds(gameSpent);
        samples += kStepsPerSample;
        bodies += bare.GetBodyCount();
        held.frames += sample.frames;
        held.hits += sample.hits;
        held.splits += sample.splits;
        held.pickups += sample.pickups;
        held.flying += sample.flying;
        held.peak = std::max(held.peak, sample.peak);
    }
    const double n = static_cast<double>(std::max<int64_t>(samples, 1));
    state.counters["game_us"] = 1e6 * gameSeconds / n;
    state.counters["bare_us"] = 1e6 * bareSeconds / n;
    state.counters["ratio"] = bareSeconds > 0.0 ? gameSeconds / bareSeconds : 0.0;
    state.counters["bodies"] = static_cast<double>(bodies * kStepsPerSample) / n;
    held.Report(state);
}
BENCHMARK(FrameAgainstBareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
