// Heap allocations while the bot plays whole levels, frame by frame (the bot's own, as it reads
// the screen and logs, counted apart). Steady frames (a level on before and after the frame)
// should allocate nothing, including those in which a block splits, coins drop, a coin is picked
// up or a bullet hits; the frames that start and end a level are counted apart, and the first
// frame of each run, which starts the scene and its first level, apart from those. Set
// SPLITFIRE_ALLOC_TRACE=1 to print a backtrace of every allocation made in a steady frame. The
// peaks (bodies, contacts, routines...) are what the pools that the scene grows up front must
// hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <box2d/box2d.h>

#include "bot/AutoPlayer.h"
#include "core/GameManager.h"
#include "core/MonoManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/runtime/Engine.h"
#include "gameplay/GameController.h"
#include "scenes/Scenes.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"

namespace {

using State = gameplay::GameController::GameState;

struct Tally {
    int64_t steadyFrames = 0;
    int64_t steadyAllocating = 0;  // steady frames that allocated
    uint64_t steadyAllocations = 0;
    uint64_t botAllocations = 0;  // by the bot's own reading and logging, in steady frames
    int64_t splitFrames = 0, splitAllocations = 0;
    int64_t hitFrames = 0, hitAllocations = 0;
    int64_t pickupFrames = 0, pickupAllocations = 0;
    int64_t levelStarts = 0, levelEnds = 0;
    uint64_t startAllocations = 0, endAllocations = 0;
    uint64_t startMax = 0, endMax = 0;
    // The first frame of a run starts the scene (its pools are made there) and the first level.
    int64_t runs = 0;
    uint64_t firstFrameAllocations = 0;
    // What Box2D's pools and the routine frames must hold at once, for sizing what the scene
    // reserves.
    int peakBodies = 0, peakProxies = 0, peakContacts = 0, peakRoutines = 0;
    // The most of Box2D's fixed step stack that a step can take (all bodies and contacts in
    // the world, and every touching contact in one island), beyond which it falls back on malloc.
    int64_t peakStackBytes = 0;
};

// A profile as the bot has it after a hundred levels of a long run: the gun bought up to three
// shots a volley, and hundreds of coins in a level.
struct Upgrades {
    int fireSpeed = 0;  // 0: the new profile's gun
    float power = 0.0f;
    float goldMultiplier = 0.0f;
};
constexpr Upgrades kLateGame{70, 14.5f, 5.2f};
// Further on, with the multiplier bought up further: what the pools grown ahead are sized for.
constexpr Upgrades kLaterGame{70, 14.5f, 6.7f};

void NotePeaks(const b2World& world, Tally& tally) {
    tally.peakBodies = std::max(tally.peakBodies, world.GetBodyCount());
    tally.peakProxies = std::max(tally.peakProxies, world.GetProxyCount());
    tally.peakContacts = std::max(tally.peakContacts, world.GetContactCount());
    int64_t touching = 0;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching() ? 1 : 0;
    // An island's lists and the solver's constraints, as Box2D sizes them.
    const int64_t stack = world.GetBodyCount() * int64_t{40} +
                          world.GetContactCount() * int64_t{8} + touching * int64_t{248};
    tally.peakStackBytes = std::max(tally.peakStackBytes, stack);
}

void PlayLevels(uint64_t seed, int firstLevel, int levels, const Upgrades& upgrades, Tally& tally) {
    engine::LogCapture quiet;
    const bool trace = std::getenv("SPLITFIRE_ALLOC_TRACE") != nullptr;
    {
        engine::Engine engine;
        engine.GetWorld().GetRandom().InitState(seed);
        scenes::RegisterScenes(engine);
        engine.Boot(scenes::kBootScene);
        // The pictures and music made in the background would count as the frames' own.
        scenes::FinishMakingAssets(engine.GetWorld());
        core::GameManager* manager = core::GameManager::In(engine.GetWorld());
        core::Player& profile = manager->PlayerProfile();
        profile.SetLevel(firstLevel);
        if (upgrades.fireSpeed > 0) {
            profile.IncreaseFireSpeed(upgrades.fireSpeed - profile.FireSpeed());
            profile.IncreaseFirePower(upgrades.power - profile.BulletPower());
            profile.SetGoldDropMultiplier(upgrades.goldMultiplier);
            if (shooter::Shooter* gun = manager->ActiveShooter()) {
                gun->SetFireSpeed(profile.FireSpeed());
                gun->SetPower(profile.BulletPower());
            }
            if (auto* controller = engine.GetWorld().FindObjectOfType<shooter::ShooterController>())
                controller->FitToFireSpeed();
        }
        bot::AutoPlayer player(engine.GetWorld(), bot::AutoPlayer::Options{.levels = levels});
        State last = State::Ready;
        for (int64_t frame = 0; frame < 60 * 60 * 30 && player.LevelsEnded() < levels; ++frame) {
            auto* controller = engine.GetWorld().FindObjectOfType<gameplay::GameController>();
            const State before = controller ? controller->CurrentGameState() : State::Ready;
            const int destroyed = controller ? controller->DestroyedBlockCount() : 0;
            const int score = controller ? controller->Score() : 0;
            const int gold = controller ? controller->Gold() : 0;
            const bool wasPlaying =
                before == State::Playing &&
                controller->DestroyedBlockCount() < controller->TotalBlockCountToDestroy();
            if (trace && wasPlaying) bench::SetAllocationTrace(true);
            const uint64_t count = bench::AllocationCount();
            engine::InputFrame input;
            bench::SetAllocationTrace(false);  // the bot's own are counted apart
            player.Fill(input);
            const uint64_t botSpent = bench::AllocationCount() - count;
            if (trace && wasPlaying) bench::SetAllocationTrace(true);
            engine.GetWorld().GetInput().SetFrame(input);
            engine.RunFrame(1.0 / 60.0);
            const uint64_t spent = bench::AllocationCount() - count - botSpent;
            bench::SetAllocationTrace(false);
            controller = engine.GetWorld().FindObjectOfType<gameplay::GameController>();
            const State after = controller ? controller->CurrentGameState() : State::Ready;
            // Once the last block is down the level is ending: its results are work of the end.
            const bool isPlaying =
                after == State::Playing &&
                controller->DestroyedBlockCount() < controller->TotalBlockCountToDestroy();
            if (const auto* physics = engine::PhysicsWorld2D::Of(engine.GetWorld()))
                NotePeaks(physics->Box2DWorldForBenchmarks(), tally);
            tally.peakRoutines =
                std::max(tally.peakRoutines, engine.GetWorld().Routines().RunningCount());
            if (frame == 0) {
                ++tally.runs;
                tally.firstFrameAllocations += spent;
            } else if (wasPlaying && isPlaying) {
                tally.botAllocations += botSpent;
                ++tally.steadyFrames;
                tally.steadyAllocations += spent;
                tally.steadyAllocating += spent ? 1 : 0;
                if (controller->DestroyedBlockCount() != destroyed) {
                    ++tally.splitFrames;
                    tally.splitAllocations += static_cast<int64_t>(spent);
                }
                if (controller->Score() != score) {
                    ++tally.hitFrames;
                    tally.hitAllocations += static_cast<int64_t>(spent);
                }
                if (controller->Gold() != gold) {
                    ++tally.pickupFrames;
                    tally.pickupAllocations += static_cast<int64_t>(spent);
                }
            } else if (!wasPlaying && isPlaying) {
                ++tally.levelStarts;
                tally.startAllocations += spent;
                tally.startMax = std::max(tally.startMax, spent);
            } else if (wasPlaying && !isPlaying) {
                ++tally.levelEnds;
                tally.endAllocations += spent;
                tally.endMax = std::max(tally.endMax, spent);
            }
            last = after;
        }
        (void)last;
    }
}

void AllocationsWhileBotPlays(benchmark::State& state) {
    const int firstLevel = static_cast<int>(state.range(0));
    const Upgrades upgrades = state.range(1) == 2 ? kLaterGame
                              : state.range(1)    ? kLateGame
                                                  : Upgrades{};
    Tally tally;
    for (auto _ : state)
        for (uint64_t seed = 1; seed <= 3; ++seed)
            PlayLevels(seed, firstLevel, 3, upgrades, tally);
    auto per = [](double a, int64_t n) { return n ? a / static_cast<double>(n) : 0.0; };
    state.counters["steady_frames"] = static_cast<double>(tally.steadyFrames);
    state.counters["steady_allocs"] = static_cast<double>(tally.steadyAllocations);
    state.counters["steady_frames_allocating"] = static_cast<double>(tally.steadyAllocating);
    state.counters["bot_allocs"] = static_cast<double>(tally.botAllocations);
    state.counters["split_frames"] = static_cast<double>(tally.splitFrames);
    state.counters["split_allocs"] = static_cast<double>(tally.splitAllocations);
    state.counters["hit_frames"] = static_cast<double>(tally.hitFrames);
    state.counters["hit_allocs"] = static_cast<double>(tally.hitAllocations);
    state.counters["pickup_frames"] = static_cast<double>(tally.pickupFrames);
    state.counters["pickup_allocs"] = static_cast<double>(tally.pickupAllocations);
    state.counters["start_allocs_mean"] =
        per(static_cast<double>(tally.startAllocations), tally.levelStarts);
    state.counters["start_allocs_max"] = static_cast<double>(tally.startMax);
    state.counters["end_allocs_mean"] =
        per(static_cast<double>(tally.endAllocations), tally.levelEnds);
    state.counters["end_allocs_max"] = static_cast<double>(tally.endMax);
    state.counters["peak_bodies"] = tally.peakBodies;
    state.counters["peak_proxies"] = tally.peakProxies;
    state.counters["peak_contacts"] = tally.peakContacts;
    state.counters["peak_stack_bytes"] = static_cast<double>(tally.peakStackBytes);
    state.counters["peak_routines"] = tally.peakRoutines;
    state.counters["first_frame_allocs_mean"] =
        per(static_cast<double>(tally.firstFrameAllocations), tally.runs);
}
// {first level, upgrades: 0 a new profile's, 1 the late game's, 2 the later game's}.
BENCHMARK(AllocationsWhileBotPlays)
    ->Args({0, 0})
    ->Args({30, 0})
    ->Args({110, 1})
    ->Args({150, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
