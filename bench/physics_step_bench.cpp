// One physics step of a busy field with the gameplay around it, against a bare Box2D world with
// the same bodies and shapes stepped alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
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

struct BodyShape {
    engine::Vec2 position;
    engine::Vec2 velocity;
    float radius;
    float mass;
};

// Three of the largest blocks in play with every descendant released and a full hit-effect pool.
std::vector<BodyShape> BuildBusyField(bench::GameHarness& game) {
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
    std::vector<BodyShape> shapes;
    game.Eng().GetWorld().FindObjectOfType<CircleBlock>();  // warm the lookup
    for (CircleBlock* b : game.Eng().GetWorld().FindObjectsOfType<CircleBlock>()) {
        auto* circle = dynamic_cast<engine::CircleCollider2D*>(b->Collider());
        shapes.push_back({b->transform().Position().XY(), b->m_blockBody->Velocity(),
                          circle ? circle->Radius() : 0.5f, b->m_blockBody->Mass()});
    }
    return shapes;
}

void GameStepOnBusyField(benchmark::State& state) {
    bench::GameHarness game(7);
    std::vector<BodyShape> shapes = BuildBusyField(game);
    game.Eng().GetWorld().GetInput().SetFrame({});
    uint64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        game.Eng().RunFrame(0.02);  // exactly one fixed step, with every behaviour's frame
        ++frames;
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["bodies"] =
        static_cast<double>(engine::PhysicsWorld2D::Of(game.Eng().GetWorld())->BodyCount());
    state.counters["blocks"] = static_cast<double>(shapes.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(GameStepOnBusyField)->Unit(benchmark::kMicrosecond);

void BareBox2DStepOnTheSameBodies(benchmark::State& state) {
    std::vector<BodyShape> shapes;
    {
        bench::GameHarness game(7);
        shapes = BuildBusyField(game);
    }
    b2World world({0.0f, -9.81f});
    auto wall = [&](float x, float y, float hw, float hh) {
        b2BodyDef def;
        def.position.Set(x, y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(hw, hh);
        body->CreateFixture(&box, 0.0f);
    };
    wall(-5.0f, 0, 0.5f, 30);
    wall(5.0f, 0, 0.5f, 30);
    wall(0, -7.3f, 15, 1);
    for (const BodyShape& s : shapes) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.position.x, s.position.y);
        def.linearVelocity.Set(s.velocity.x, s.velocity.y);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = s.radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.restitution = 1.0f;
        fixture.friction = 0.0f;
        fixture.filter.groupIndex = -1;  // blocks pass through each other, as in the game
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        mass.mass = s.mass;
        body->SetMassData(&mass);
    }
    for (auto _ : state)
        bench::StepAsTheGame(world);
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
}
BENCHMARK(BareBox2DStepOnTheSameBodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
