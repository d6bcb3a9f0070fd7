// The busiest frame: fire speed 99, three cannons firing, the demo player aiming at the blocks
// and picking up coins, so that the measured frames hold hits, splits, coin drops and pick-ups
// (level 60, fire power 3: about half the frames hold a hit).
// Only steady play is timed (a level on, blocks left); the level starts and ends between are
// played untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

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

// The copy's broadphase boxes for a benchmark's argument: 1 the game's own, 0 fresh ones.
bench::Boxes BoxesOf(const benchmark::State& state) {
    return state.range(0) ? bench::Boxes::AsInTheGame : bench::Boxes::Fresh;
}

// The same play, side by side with bare Box2D. Each sample copies the game's Box2D world into a
// fresh one (bodies, shapes, velocities, masses, awake and enabled states, and with
// game_boxes:1 each proxy's fat broadphase box), steps the copy once untimed so that it has
// found its contacts as the game's world has, times the next kStepsPerSample steps of the copy,
// and then as many game frames of exactly one physics step each. Several steps are timed
// together because a step's cost swings with where the bullets are in Box2D's cycle of growing
// and rebuilding their broadphase boxes (the second step of a fresh copy alone costs about half
// the average). A sample in which the level ends is dropped. The ratio is the game's whole frame
// (every behaviour, the hits, splits and pick-ups, the contact reports, the transform sync) over
// the bare step.
// The fat boxes are what makes the copy the same simulation as the game's in its broadphase: a
// bullet re-enters the tree when it leaves its box, about every second step, and the gun fires
// every frame, so in the game neighbouring bullets re-enter on alternate steps. With fresh boxes
// (game_boxes:0) all of the copy's bullets re-enter together, on the same steps, and the copy
// reports far fewer pairs (BroadphaseAgainstBareBox2D shows both).
void FrameAgainstBareBox2D(benchmark::State& state) {
    const bench::Boxes boxes = BoxesOf(state);
    bench::BotPlay play(3, SetFullFireProfile);
    Warm(play);
    constexpr int kStepsPerSample = 8;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    int64_t samples = 0, bodies = 0;
    Held held;
    for (auto _ : state) {
        b2World bare(b2Vec2(0.0f, 0.0f));
        bench::CopyWorld(*engine::PhysicsWorld2D::Of(play.Game().Eng().GetWorld()), bare, boxes);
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
BENCHMARK(FrameAgainstBareBox2D)
    ->ArgName("game_boxes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// Whether the copy's bodies go back into the broadphase tree on the same steps as the game's,
// sampled as FrameAgainstBareBox2D samples but untimed, one step at a time. Per step: the
// proxies that re-entered in the game (game_moved), in the copy (bare_moved), and on that same
// step in both (both_moved), counted over the bodies the copy was made with, and how far apart
// the two sides' counts of a step are (count_gap, the mean of the absolute differences).
void BroadphaseAgainstBareBox2D(benchmark::State& state) {
    const bench::Boxes boxes = BoxesOf(state);
    bench::BotPlay play(3, SetFullFireProfile);
    Warm(play);
    constexpr int kStepsPerSample = 8;
    int64_t steps = 0, gameMoved = 0, bareMoved = 0, bothMoved = 0, gap = 0;
    for (auto _ : state) {
        const b2World& game =
            engine::PhysicsWorld2D::Of(play.Game().Eng().GetWorld())->Box2DWorldForBenchmarks();
        b2World bare(b2Vec2(0.0f, 0.0f));
        bench::CopyWorld(*engine::PhysicsWorld2D::Of(play.Game().Eng().GetWorld()), bare, boxes);
        bench::StepAsTheGame(bare);
        std::vector<std::vector<std::pair<const b2Fixture*, int32>>> bareSteps;
        bench::FatBoxMap before = bench::FatBoxes(bare, true);
        for (int i = 0; i < kStepsPerSample; ++i) {
            bench::StepAsTheGame(bare);
            bench::FatBoxMap after = bench::FatBoxes(bare, true);
            bareSteps.push_back(bench::Reentered(before, after));
            before = std::move(after);
        }
        Clock::duration ignored{};
        bool steady = true;
        // The game's own step here is the one the copy's first (untimed) step stands for.
        steady = play.Frame(engine::Time::kFixedDeltaTime, ignored).steady;
        before = bench::FatBoxes(game, false);
        int64_t g = 0, b = 0, both = 0, apart = 0;
        for (int i = 0; i < kStepsPerSample; ++i) {
            steady = play.Frame(engine::Time::kFixedDeltaTime, ignored).steady && steady;
            bench::FatBoxMap after = bench::FatBoxes(game, false);
            auto moved = bench::Reentered(before, after);
            before = std::move(after);
            std::sort(moved.begin(), moved.end());
            auto& copyMoved = bareSteps[static_cast<size_t>(i)];
            std::sort(copyMoved.begin(), copyMoved.end());
            std::vector<std::pair<const b2Fixture*, int32>> common;
            std::set_intersection(moved.begin(), moved.end(), copyMoved.begin(), copyMoved.end(),
                                  std::back_inserter(common));
            g += static_cast<int64_t>(moved.size());
            b += static_cast<int64_t>(copyMoved.size());
            both += static_cast<int64_t>(common.size());
            apart += std::abs(static_cast<int64_t>(moved.size()) -
                              static_cast<int64_t>(copyMoved.size()));
        }
        if (!steady) continue;
        steps += kStepsPerSample;
        gameMoved += g;
        bareMoved += b;
        bothMoved += both;
        gap += apart;
    }
    const double n = static_cast<double>(std::max<int64_t>(steps, 1));
    state.counters["game_moved"] = static_cast<double>(gameMoved) / n;
    state.counters["bare_moved"] = static_cast<double>(bareMoved) / n;
    state.counters["both_moved"] = static_cast<double>(bothMoved) / n;
    state.counters["count_gap"] = static_cast<double>(gap) / n;
}
BENCHMARK(BroadphaseAgainstBareBox2D)
    ->ArgName("game_boxes")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
