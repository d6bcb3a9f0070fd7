#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/MonoManager.h"
#include "engine/ads/AdSdk.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/AssetFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/vibration/Vibration.h"
#include "support/ScriptedAdNetwork.h"

namespace {

// What one world's behaviour saw each frame: its clock, its input and its draws.
struct Frame {
    float delta;
    double gameTime;
    int touches;
    int draw;
    bool operator==(const Frame&) const = default;
};

class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder)
  public:
    void Update() override {
        engine::World& world = GetWorld();
        frames.push_back({world.GetTime().DeltaTime(), world.GetTime().GameTime(),
                          world.GetInput().TouchCount(), world.GetRandom().Range(0, 1000000)});
    }
    std::vector<Frame> frames;
};

class Counter : public core::MonoManager<Counter> {
    ENGINE_COMPONENT(Counter)
  public:
    int count = 0;
};

// Asks for its world's manager from inside that world's frame, as the game's code does.
class CountingUser : public engine::Behaviour {
    ENGINE_COMPONENT(CountingUser)
  public:
    void Update() override { ++Counter::Instance()->count; }
};

struct Game {
    explicit Game(uint64_t seed, float timeScale) {
        engine.GetWorld().GetRandom().InitState(seed);
        engine.GetWorld().RegisterScene(0, [this](engine::World& world) {
            recorder = world.Create("recorder")->AddComponent<Recorder>();
            counter = world.Create("counter")->AddComponent<Counter>();
            world.Create("user")->AddComponent<CountingUser>();
            world.Create("canvas")->AddComponent<engine::ui::Canvas>();
        });
        engine.Boot(0);
        engine.GetWorld().GetTime().SetTimeScale(timeScale);
    }
    void Step(int touches) {
        engine::InputFrame input;
        for (int i = 0; i < touches; ++i)
            input.AddTouch(i, {100.0f, 100.0f}, engine::TouchPhase::Began);
        engine.GetWorld().GetInput().SetFrame(input);
        engine.RunFrame(1.0 / 60.0);
    }
    engine::Engine engine;
    Recorder* recorder = nullptr;
    Counter* counter = nullptr;
};

// Two games in one process, stepped in turn: each keeps its own clock, time scale, input,
// generator, managers and UI, and one's frames change nothing the other sees.
TEST(TwoWorlds, RunSideBySideWithTheirOwnTimeInputDrawsAndManagers) {
    Game slow(11, 0.5f);
    Game fast(22, 1.0f);
    for (int i = 0; i < 5; ++i) {
        slow.Step(1);
        fast.Step(2);
        fast.Step(0);
    }
    ASSERT_EQ(slow.recorder->frames.size(), 5u);
    ASSERT_EQ(fast.recorder->frames.size(), 10u);
    EXPECT_FLOAT_EQ(slow.recorder->frames.back().delta, 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(fast.recorder->frames.back().delta, 1.0f / 60.0f);
    EXPECT_NEAR(slow.recorder->frames.back().gameTime, 5 * 0.5 / 60.0, 1e-6);
    EXPECT_NEAR(fast.recorder->frames.back().gameTime, 10 / 60.0, 1e-6);
    EXPECT_EQ(slow.recorder->frames[0].touches, 1);
    EXPECT_EQ(fast.recorder->frames[0].touches, 2);
    EXPECT_EQ(fast.recorder->frames[1].touches, 0);

    // The draws of a world alone with the same seed: the other world's draws took none of them.
    Game alone(11, 0.5f);
    for (int i = 0; i < 5; ++i)
        alone.Step(1);
    EXPECT_EQ(alone.recorder->frames, slow.recorder->frames);

    EXPECT_EQ(slow.counter->count, 5) << "each world's Instance() finds the manager of its own";
    EXPECT_EQ(fast.counter->count, 10);
    EXPECT_EQ(Counter::In(fast.engine.GetWorld()), fast.counter);
    EXPECT_EQ(engine::ui::Canvas::Canvases(slow.engine.GetWorld()).size(), 1u);
    EXPECT_EQ(engine::ui::Canvas::Canvases(fast.engine.GetWorld()).size(), 1u);
}

// A component that keeps a reference, copied with its object.
class Holder : public engine::Behaviour {
    ENGINE_COMPONENT(Holder)
  public:
    engine::Ref<engine::GameObject> target;
};

// Each world numbers its own objects' slots: a reference names an object of its target's world,
// and what the other world creates, destroys or copies never reaches it.
TEST(TwoWorlds, ReferencesNameObjectsOfTheirOwnWorldOnly) {
    engine::Engine a;
    engine::Engine b;
    engine::GameObject* inA = a.GetWorld().Create("in a");
    engine::GameObject* inB = b.GetWorld().Create("in b");
    ASSERT_EQ(inA->SlotIndex(), inB->SlotIndex()) << "the same slot, in two tables";
    engine::Ref<engine::GameObject> toA(inA);
    engine::Ref<engine::GameObject> toB(inB);
    EXPECT_FALSE(toA == toB);

    // A template in b that points at itself and at a's object: its copy points at itself and
    // still at a's object.
    engine::GameObject* original = b.GetWorld().CreateTemplate("template");
    Holder* self = original->AddComponent<Holder>();
    self->target = original;
    Holder* across = original->AddComponent<Holder>();
    across->target = inA;
    engine::GameObject* copy = b.GetWorld().Instantiate(*original, {}, {}, nullptr);
    const auto& copied = copy->Components();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(static_cast<Holder&>(*copied[0]).target.Get(), copy);
    EXPECT_EQ(static_cast<Holder&>(*copied[1]).target.Get(), inA);

    b.GetWorld().DestroyImmediate(*inB);
    EXPECT_FALSE(toB);
    engine::GameObject* reused = b.GetWorld().Create("reuses the slot");
    EXPECT_EQ(toA.Get(), inA) << "a's object lives on, whatever b does with its slots";
    EXPECT_FALSE(toB) << "a new object in the old slot is not the one referred to";
    EXPECT_NE(reused, nullptr);
}

// What a game hands to, or keeps in, its world: the listener's volume and the mixer it reaches,
// the clips registered by path, the vibrator, the ad network and the asset folder.
TEST(TwoWorlds, KeepTheirOwnListenerVolumeClipsVibratorAdNetworkAndAssetFolder) {
    engine::AudioMixer quietMixer;
    engine::AudioMixer loudMixer;
    Game quiet(1, 1.0f);
    Game loud(2, 1.0f);
    quiet.engine.GetWorld().SetMixer(&quietMixer);
    loud.engine.GetWorld().SetMixer(&loudMixer);
    engine::AudioListener::SetVolume(quiet.engine.GetWorld(), 0.0f);
    EXPECT_EQ(engine::AudioListener::Volume(quiet.engine.GetWorld()), 0.0f);
    EXPECT_EQ(engine::AudioListener::Volume(loud.engine.GetWorld()), 1.0f);
    EXPECT_EQ(quietMixer.ListenerVolume(), 0.0f);
    EXPECT_EQ(loudMixer.ListenerVolume(), 1.0f);

    auto tone = [](size_t frames) {
        return [frames] {
            engine::AudioClip clip;
            clip.samples.assign(frames, 0.5f);
            return clip;
        };
    };
    engine::Resources::RegisterClip(quiet.engine.GetWorld(), "SoundFX/Beep", tone(10));
    EXPECT_FALSE(engine::Resources::HasClip(loud.engine.GetWorld(), "SoundFX/Beep"));
    engine::Resources::RegisterClip(loud.engine.GetWorld(), "SoundFX/Beep", tone(20));
    EXPECT_EQ(engine::Resources::LoadClip(quiet.engine.GetWorld(), "SoundFX/Beep")->FrameCount(),
              10u);
    EXPECT_EQ(engine::Resources::LoadClip(loud.engine.GetWorld(), "SoundFX/Beep")->FrameCount(),
              20u);
    engine::World& first = quiet.engine.GetWorld();
    engine::World& second = loud.engine.GetWorld();
    engine::Vibration::SetDevice(second, std::make_unique<engine::CountingVibrationDevice>());
    engine::Vibration::Vibrate(first);
    EXPECT_EQ(static_cast<engine::CountingVibrationDevice&>(engine::Vibration::Device(first))
                  .defaultCount,
              1);
    EXPECT_EQ(static_cast<engine::CountingVibrationDevice&>(engine::Vibration::Device(second))
                  .defaultCount,
              0);

    testing_support::ScriptedAdNetwork network;
    engine::ads::AdNetwork::Install(first, &network);
    EXPECT_EQ(engine::ads::AdNetwork::In(first), &network);
    EXPECT_EQ(engine::ads::AdNetwork::In(second), nullptr);

    engine::AssetFolder::SetPath(first, "/opt/game/assets");
    EXPECT_EQ(engine::AssetFolder::Path(first), "/opt/game/assets");
    EXPECT_EQ(engine::AssetFolder::Path(second), "assets");
}

}  // namespace
