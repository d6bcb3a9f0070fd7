// The frame loop's own cost: 1,000 active behaviours, each with an Update and a running routine
// that waits a frame at a time.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"

namespace {

// Measures what the engine spends on calling Update and resuming a routine, since a Ticker's own
// work is two integer increments. The scene's builder fills the world during Boot, and ten untimed
// frames let the routines reach their steady waiting. After that each benchmark iteration runs one
// frame, and the allocation count is read on both sides of the loop.
class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker)
  public:
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { ++updates; }
    // Never ends by itself; the co_await hands control back within each pass, without which the
    // first resume would spin forever.
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    int updates = 0;
    int ticks = 0;
};

void FrameLoopWithBehaviours(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine.GetWorld().RegisterScene(0, [count](engine::World& world) {
        for (int i = 0; i < count; ++i)
            world.Create("ticker")->AddComponent<Ticker>();
    });
    engine.Boot(0);
    engine.GetWorld().GetInput().SetFrame({});
    for (int i = 0; i < 10; ++i)
        engine.RunFrame(1.0 / 60.0);  // warm up: starts, first waits

    uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60.0);
        ++frames;
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    // kIsRate divides by the measured time and kInvert flips the result into seconds per
    // behaviour-frame: 1,000 behaviours over 500 frames in 0.01 s give 2e-8, shown as 20n.
    state.counters["ns_per_behaviour_frame"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(frames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(FrameLoopWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
