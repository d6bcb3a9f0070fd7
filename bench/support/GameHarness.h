#pragma once

#include <cstdint>
#include <memory>

#include "core/GameManager.h"
#include "core/MonoManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "gameplay/GameController.h"
#include "scenes/Scenes.h"

namespace bench {

// The real game, headless, in memory (the world's own preference store): boots into the game scene
// and steps frames.
class GameHarness {
  public:
    // `beforeFirstFrame` runs after boot, before any Start of the game scene (to set the profile).
    template <class F>
    GameHarness(uint64_t seed, F&& beforeFirstFrame) : GameHarness(seed, false) {
        beforeFirstFrame(*this);
        Step();
    }
    explicit GameHarness(uint64_t seed = 1, bool step = true) {
        m_engine = std::make_unique<engine::Engine>();
        m_engine->GetWorld().GetRandom().InitState(seed);
        scenes::RegisterScenes(*m_engine);
        m_engine->Boot(scenes::kBootScene);
        // The pictures and music made in the background would count as the frames' own.
        scenes::FinishMakingAssets(m_engine->GetWorld());
        if (step) Step();
    }
    ~GameHarness() { m_engine.reset(); }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Step(const engine::InputFrame& input = {}) {
        m_engine->GetWorld().GetInput().SetFrame(input);
        m_engine->RunFrame(1.0 / 60.0);
    }
    engine::Engine& Eng() { return *m_engine; }
    gameplay::GameController& Controller() {
        return *m_engine->GetWorld().FindObjectOfType<gameplay::GameController>();
    }
    core::Player& Profile() { return core::GameManager::In(m_engine->GetWorld())->PlayerProfile(); }

  private:
    engine::LogCapture m_quiet;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace bench
