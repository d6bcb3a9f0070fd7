// One physics step of a busy field with the gameplay around it, against a bare Box2D world with
// the same bodies, shapes, materials and walls stepped alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "gameplay/CircleBlock.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/AllocationCounter.h"
#include "support/BareWorldCopy.h"
#include "support/GameHarness.h"

namespace {

using gameplay::CircleBlock;

// Three of the largest blocks in play with every descendant released and a full hit-effect pool.
// Returns the number of blocks in play.
size_t BuildBusyField(bench::GameHarness& game) {
    game.Controller().m_shooterController->ActiveShooter()->m_collider->SetEnabled(false);
    game.Controller().StartLevel();
    game.Step();
    CircleBlock& huge = *game.Controller().m_preDefinedBlockPool[3];
    for (int i = 0; i < 3; ++i) {
        auto* copy =
            engine::Instantiate(huge.gameObject(), {-2.5f + 2.5f * static_cast<float>(i), 3, 5});
        std::vector<engine::GameObject*> tree{copy};
        for (size_t k = 0; k < tree.size(); ++k)
            for (engine::GameObject* child : tree[k]->transform().Children())
                if (child->GetComponent<CircleBlock>()) tree.push_back(child);
        for (engine::GameObject* o : tree) {
            o->transform().SetParent(nullptr, true);
            o->SetActive(true);
            CircleBlock& b = *o->GetComponent<CircleBlock>();
            b.SetSceneGameController(&game.Controller());
            b.SetBasePoint(1e9f);
            b.Collider()->SetEnabled(true);
            b.m_blockBody->SetGravityScale(1.0f);
        }
    }
    for (auto& effect : game.Controller().HitEffectPool()) {
        effect->GetComponent<engine::ParticleSystem>()->Configure().stopAction =
            engine::ParticleSystem::StopAction::None;
        effect->SetActive(true);
    }
    for (int i = 0; i < 30; ++i)
        game.Step();
    return game.Eng().GetWorld().FindObjectsOfType<CircleBlock>().size();
}

void GameStepOnBusyField(benchmark::State& state) {
    bench::GameHarness game(7);
    const size_t blocks = BuildBusyField(game);
    game.Eng().GetWorld().GetInput().SetFrame({});
    uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        game.Eng().RunFrame(
            engine::Time::kFixedDeltaTime);  // exactly one fixed step, with every behaviour's frame
        ++frames;
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["bodies"] =
        static_cast<double>(engine::PhysicsWorld2D::Of(game.Eng().GetWorld())->BodyCount());
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(GameStepOnBusyField)->Unit(benchmark::kMicrosecond);

// The same field side by side with bare Box2D: each sample copies the game's Box2D world (the
// walls, the blocks, their materials and filters, as they are at that moment) into a fresh one,
// steps the copy once untimed so that it has found its contacts, then times kStepsPerSample steps
// of the copy and as many game frames of exactly one physics step each. Copying for every sample
// keeps both on the same simulation: left alone, a bare world's blocks lose the bounce that the
// game's behaviours give them and settle, which is cheaper. With game_boxes:1 the copy also takes
// each proxy's fat broadphase box from the game's world, so its blocks go back into the tree on
// the same steps as the game's; with game_boxes:0 it starts with fresh boxes, as Box2D makes them.
void BlocksAgainstBareBox2D(benchmark::State& state) {
    const bench::Boxes boxes = state.range(0) ? bench::Boxes::AsInTheGame : bench::Boxes::Fresh;
    bench::GameHarness game(7);
    const size_t blocks = BuildBusyField(game);
    game.Eng().GetWorld().GetInput().SetFrame({});
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    constexpr int kStepsPerSample = 8;
    double gameSeconds = 0.0, bareSeconds = 0.0;
    int64_t samples = 0;
    const engine::PhysicsWorld2D& physics = *engine::PhysicsWorld2D::Of(game.Eng().GetWorld());
    for (auto _ : state) {
        b2World bare(b2Vec2(0.0f, 0.0f));
        bench::CopyWorld(physics, bare, boxes);
        bench::StepAsTheGame(bare);
        const auto bareStart = Clock::now();
        for (int i = 0; i < kStepsPerSample; ++i)
            bench::StepAsTheGame(bare);
        const auto bareEnd = Clock::now();
        for (int i = 0; i < kStepsPerSample; ++i)
            game.Eng().RunFrame(engine::Time::kFixedDeltaTime);
        const auto gameEnd = Clock::now();
        bareSeconds += seconds(bareEnd - bareStart);
        gameSeconds += seconds(gameEnd - bareEnd);
        samples += kStepsPerSample;
    }
    const double n = static_cast<double>(samples);
    state.counters["game_us"] = 1e6 * gameSeconds / n;
    state.counters["bare_us"] = 1e6 * bareSeconds / n;
    state.counters["ratio"] = gameSeconds / bareSeconds;
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BlocksAgainstBareBox2D)
    ->ArgName("game_boxes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
