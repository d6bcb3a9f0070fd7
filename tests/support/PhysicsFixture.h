#pragma once

#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Names each case of a parameterised table after its `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// An empty scene with a physics world, and the shapes most physics tests start from.
class PhysicsFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().SetPhysics(std::make_unique<engine::PhysicsWorld2D>());
        Load([] {});
    }

    engine::PhysicsWorld2D& Physics() { return *engine::PhysicsWorld2D::Of(TestWorld()); }

    // Frames of 1/60 s until `steps` more fixed steps of 0.02 s have run.
    void StepFixed(int steps = 1) {
        uint64_t target = Eng().FixedStepCount() + static_cast<uint64_t>(steps);
        while (Eng().FixedStepCount() < target)
            Step();
    }

    // A static slab whose top is at `top`.
    static engine::GameObject* Floor(float top = 0.0f, float width = 20.0f, float x = 0.0f) {
        engine::GameObject* floor = TestWorld().Create("floor");
        floor->transform().SetPosition({x, top - 0.5f, 0});
        floor->AddComponent<engine::BoxCollider2D>(engine::Vec2{width, 1.0f});
        return floor;
    }

    static engine::Rigidbody2D* Ball(engine::Vec2 at, float radius = 0.5f) {
        engine::GameObject* ball = TestWorld().Create("ball");
        ball->transform().SetPosition(engine::Vec3(at));
        auto* rb = ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>(radius);
        return rb;
    }
};

}  // namespace testing_support
