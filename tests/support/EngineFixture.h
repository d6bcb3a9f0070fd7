#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

namespace testing_support {

// The running test's world (the thread's current one): where a test's scene builders and checks
// create and find objects.
inline engine::World& TestWorld() {
    return *engine::World::Current();
}

// A fresh engine per test, and with it a fresh world: its own clock, input, generator, screen
// and managers. Build a scene from a lambda, then step frames at 1/60 s with an optional input
// per frame.
class EngineFixture : public ::testing::Test {
  public:
    void SetUp() override {
        m_engine = std::make_unique<engine::Engine>();
        m_engine->GetWorld().GetRandom().InitState(1234);
    }
    void TearDown() override { m_engine.reset(); }

    engine::Engine& Eng() { return *m_engine; }

    // Registers `builder` as scene 0 and boots it (it builds into TestWorld()).
    void Load(std::function<void()> builder) {
        m_engine->GetWorld().RegisterScene(
            0, [builder = std::move(builder)](engine::World&) { builder(); });
        m_engine->Boot(0);
    }

    void Step(int frames = 1, const engine::InputFrame& input = {}) {
        for (int i = 0; i < frames; ++i) {
            m_engine->GetWorld().GetInput().SetFrame(input);
            m_engine->RunFrame(1.0 / 60.0);
        }
    }

    engine::LogCapture m_log;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testing_support

using testing_support::TestWorld;
