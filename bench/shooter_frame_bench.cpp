// A frame at fire speed 99: the whole pool of 118 bullets in flight, three cannons firing, blocks
// in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/AllocationCounter.h"
#include "support/BareWorldCopy.h"
#include "support/GameHarness.h"

namespace {

// Fire speed 99 with the finger down, blocks that never break parked beside the line of fire:
// after this the field stays as busy as it gets, every bullet flying its whole way.
void SetUpFullFire(bench::GameHarness& game, engine::InputFrame& touch) {
    auto& shooters = *game.Controller().m_shooterController;
    shooters.ActiveShooter()->m_collider->SetEnabled(false);  // blocks never end the level
    game.Controller().StartLevel();
    touch.AddTouch(0, {540, 300}, engine::TouchPhase::Began);
    game.Step(touch);
    touch.touches[0].phase = engine::TouchPhase::Moved;
    for (int i = 0; i < 900; ++i) {
        int parked = 0;
        for (auto& b : game.Controller().RuntimeBlockPool()) {
            if (!b) continue;
            if (b->BasePoint() < 1e8f) b->SetBasePoint(1e9f);
            if (b->Collider()->Enabled()) {
                float side = parked % 2 == 0 ? -1.0f : 1.0f;
                b->transform().SetPosition(
                    {side * 3.3f, 5.5f - 2.5f * static_cast<float>(parked / 2), 5});
                b->m_blockBody->SetGravityScale(0.0f);
                b->m_blockBody->SetVelocity({0, 0});
                ++parked;
            }
        }
        game.Step(touch);
    }
}

void SetFullFireProfile(bench::GameHarness& g) {
    g.Profile().IncreaseFireSpeed(89);  // 99
    g.Profile().SetLevel(20);
}

void FrameAtFullFire(benchmark::State& state) {
    bench::GameHarness game(3, SetFullFireProfile);
    auto& shooters = *game.Controller().m_shooterController;
    engine::InputFrame touch;
    SetUpFullFire(game, touch);
    uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    int64_t flying = 0;
    int64_t peak = 0;
    for (auto _ : state) {
        game.Step(touch);
        ++frames;
        int64_t now = 0;
        for (auto& b : shooters.BulletPool())
            now += b->IsActive() ? 1 : 0;
        flying += now;
        peak = std::max(peak, now);
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["pool"] = static_cast<double>(shooters.BulletPool().size());
    state.counters["in_flight_mean"] = static_cast<double>(flying) / static_cast<double>(frames);
    state.counters["in_flight_peak"] = static_cast<double>(peak);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(FrameAtFullFire)->Unit(benchmark::kMicrosecond);

// The same field, side by side with bare Box2D. Each sample copies the game's Box2D world into a
// fresh one (bodies, shapes, velocities, masses, awake and enabled states), steps the copy once
// untimed so that it has found its contacts as the game's world has, times the next
// kStepsPerSample steps of the copy, and then as many game frames of exactly one physics step
// each. Several steps are timed together because a step's cost swings with where the bullets are
// in Box2D's cycle of growing and rebuilding their broadphase boxes (the second step of a fresh
// copy alone costs about half the average). The ratio is the game's whole frame (every
// behaviour, the contact reports, the transform sync) over the bare step.
void FrameAgainstBareBox2D(benchmark::State& state) {
    bench::GameHarness game(3, SetFullFireProfile);
    engine::InputFrame touch;
    SetUpFullFire(game, touch);
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    constexpr int kStepsPerSample = 8;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    int64_t samples = 0;
    for (auto _ : state) {
        b2World bare(b2Vec2(0.0f, 0.0f));
        bench::CopyWorld(*engine::PhysicsWorld2D::Of(game.Eng().GetWorld()), bare);
        bench::StepAsTheGame(bare);
        const auto bareStart = Clock::now();
        for (int i = 0; i < kStepsPerSample; ++i)
            bench::StepAsTheGame(bare);
        const auto bareEnd = Clock::now();
        for (int i = 0; i < kStepsPerSample; ++i) {
            game.Eng().GetWorld().GetInput().SetFrame(touch);
            game.Eng().RunFrame(0.02);
        }
        const auto gameEnd = Clock::now();
        bareSeconds += seconds(bareEnd - bareStart);
        gameSeconds += seconds(gameEnd - bareEnd);
        samples += kStepsPerSample;
    }
    const double n = static_cast<double>(samples);
    state.counters["game_us"] = 1e6 * gameSeconds / n;
    state.counters["bare_us"] = 1e6 * bareSeconds / n;
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["bodies"] =
        static_cast<double>(engine::PhysicsWorld2D::Of(game.Eng().GetWorld())->BodyCount());
}
BENCHMARK(FrameAgainstBareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
