// A frame at fire speed 99: the whole pool of 118 bullets in flight, three cannons firing, blocks
// in play.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"

namespace {

void FrameAtFullFire(benchmark::State& state) {
    bench::GameHarness game(3, [](bench::GameHarness& g) {
        g.Profile().IncreaseFireSpeed(89);  // 99
        g.Profile().SetLevel(20);
    });
    auto& shooters = *game.Controller().m_shooterController;
    shooters.ActiveShooter()->m_collider->SetEnabled(false);  // blocks never end the level
    game.Controller().StartLevel();
    engine::InputFrame touch;
    touch.AddTouch(0, {540, 300}, engine::TouchPhase::Began);
    game.Step(touch);
    touch.touches[0].phase = engine::TouchPhase::Moved;
    // Blocks that never break, held in play beside the line of fire, so the field stays busy and
    // every bullet flies its whole way.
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

}  // namespace

BENCHMARK_MAIN();
