#pragma once

#include <memory>

#include "core/GameManager.h"
#include "core/MonoManager.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/vibration/Vibration.h"
#include "gameplay/GameController.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace testing_support {

// The real game, headless: the boot scene hands over to the game scene, with an in-memory
// preference store handed to its world, which a test may fill before `Boot`.
class GameFixture : public EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        TestWorld().SetPreferences(&store);
        scenes::RegisterScenes(Eng());
    }

    void Boot() { Eng().Boot(scenes::kBootScene); }

    gameplay::GameController& Controller() {
        return *TestWorld().FindObjectOfType<gameplay::GameController>();
    }
    core::Player& Profile() { return core::GameManager::In(TestWorld())->PlayerProfile(); }
    engine::CountingVibrationDevice& Vibrations() {
        return static_cast<engine::CountingVibrationDevice&>(
            engine::Vibration::Device(TestWorld()));
    }

    // A tap: a touch that begins this frame, then lifts the next.
    void Tap(engine::Vec2 at = {540, 960}) {
        engine::InputFrame down;
        down.AddTouch(0, at, engine::TouchPhase::Began);
        Step(1, down);
        engine::InputFrame up;
        up.AddTouch(0, at, engine::TouchPhase::Ended);
        Step(1, up);
    }

    engine::PreferenceStore store;
};

}  // namespace testing_support
