#pragma once

#include <cstdint>
#include <memory>

#include "core/GameManager.h"
#include "core/MonoManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PreferenceStore.h"
#include "gameplay/Constants.h"
#include "gameplay/GameController.h"
#include "scenes/Scenes.h"

namespace bench {

// The process-wide state a fresh game starts from: the seed drawn from, no managers registered,
// the constants read anew, no input held over from an earlier game.
inline void ResetGameState(uint64_t seed) {
    engine::Random::InitState(seed);
    core::MonoManagerRegistry::ResetAll();
    gameplay::Constants::ResetForTests();
    engine::Input::SetFrame({});
}

// The real game, headless, in memory: boots into the game scene and steps frames.
class GameHarness {
  public:
    // `beforeFirstFrame` runs after boot, before any Start of the game scene (to set the profile).
    template <class F>
    GameHarness(uint64_t seed, F&& beforeFirstFrame) : GameHarness(seed, false) {
        beforeFirstFrame(*this);
        Step();
    }
    explicit GameHarness(uint64_t seed = 1, bool step = true) {
        ResetGameState(seed);
        engine::PreferenceStore::SetCurrent(&m_store);
        m_engine = std::make_unique<engine::Engine>();
        scenes::RegisterScenes(*m_engine);
        m_engine->Boot(scenes::kBootScene);
        if (step) Step();
    }
    ~GameHarness() {
        m_engine.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        core::MonoManagerRegistry::ResetAll();
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Step(const engine::InputFrame& input = {}) {
        engine::Input::SetFrame(input);
        m_engine->RunFrame(1.0 / 60.0);
    }
    engine::Engine& Eng() { return *m_engine; }
    gameplay::GameController& Controller() {
        return *m_engine->GetWorld().FindObjectOfType<gameplay::GameController>();
    }
    core::Player& Profile() { return core::GameManager::Instance()->PlayerProfile(); }

  private:
    engine::LogCapture m_quiet;
    engine::PreferenceStore m_store;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace bench
