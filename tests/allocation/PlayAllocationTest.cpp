// Play that must not allocate, with every allocation of the process counted. The counter
// replaces malloc itself, so these tests are a program of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Physics2DSettings;
using engine::PhysicsWorld2D;
using testing_support::CaseName;

// More than the world's own lists (its bodies, the contacts begun in a step) hold before the
// reserve sizes them.
constexpr int kCoins = 300;
constexpr int kCoinLayer = 3;

struct PoolCase {
    const char* name;
    bool grownAhead;
};
void PrintTo(const PoolCase& c, std::ostream* out) {
    *out << c.name;
}

// A block that throws out its coins all at once in one place, as the game's do: each two coins
// overlap, a pair for the broadphase (coins do not touch each other), and each meets the floor.
class CoinsThrownOut : public testing_support::PhysicsFixture,
                       public ::testing::WithParamInterface<PoolCase> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics2DSettings settings;
        if (GetParam().grownAhead) {
            settings.reservedBodies = 2 * kCoins;
            settings.reservedContacts = 2 * kCoins;
            settings.reservedPairs = kCoins * kCoins;
        }
        Eng().SetPhysics(std::make_unique<PhysicsWorld2D>(settings));
        Physics().SetLayerCollision(kCoinLayer, kCoinLayer, false);
        Load([this] {
            Floor();
            m_block = TestWorld().Create("block");
            m_block->SetActive(false);
            for (int i = 0; i < kCoins; ++i) {
                GameObject* coin = TestWorld().Create("coin", m_block);
                coin->transform().SetPosition({0.0f, 2.0f, 0.0f});
                coin->AddComponent<engine::Rigidbody2D>();
                coin->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.3f})
                    ->SetLayer(kCoinLayer);
            }
        });
        Step();
    }

    GameObject* m_block = nullptr;
};

TEST_P(CoinsThrownOut, GrowNoPoolOfThePhysicsOnceGrownAhead) {
    const uint64_t before = bench::AllocationCount();
    m_block->SetActive(true);
    StepFixed(60);
    const uint64_t allocations = bench::AllocationCount() - before;

    EXPECT_EQ(Physics().BodyCount(), kCoins + 1);
    if (GetParam().grownAhead)
        EXPECT_EQ(allocations, 0u);
    else
        EXPECT_GT(allocations, 0u) << "the count must see the pools grow when they do";
}

INSTANTIATE_TEST_SUITE_P(, CoinsThrownOut,
                         testing::Values(PoolCase{"GrownAhead", true},
                                         PoolCase{"NotGrownAhead", false}),
                         CaseName());

// Waits for the next frame, forever.
class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker)
  public:
    engine::Routine Tick() {
        for (;;)
            co_await engine::NextFrame{};
    }
};

class RoutinesReserved : public testing_support::EngineFixture {};

TEST_F(RoutinesReserved, AsManyRoutinesAsReservedStartAndRunWithoutAllocating) {
    // Beyond the frames the pool starts with.
    constexpr int kRoutines = 300;
    engine::ReserveRoutineFrames(kRoutines, 256);
    Ticker* ticker = nullptr;
    Load([&ticker] { ticker = TestWorld().Create("ticker")->AddComponent<Ticker>(); });

    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kRoutines; ++i)
        ticker->StartCoroutine(ticker->Tick());
    Step(3);
    const uint64_t allocations = bench::AllocationCount() - before;

    EXPECT_EQ(Eng().Routines().RunningCount(), kRoutines);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
