/*
 * Checks an AudioSource against a real AudioMixer. Clips of one constant level make loudness
 * predictable, and mixer time is moved by hand in sixtieths of a second, so the end of a clip can
 * be pinned to a single frame. Sources made inside Load start together with the scene, while
 * MakeSource adds them to a scene that is already loaded. The last test leaves the stepping to
 * FrameDriver and AudioClockPlatform, so there the frame loop itself moves the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClockPlatform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/FrameDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

// The whole clip holds one value, so a mixed sample equals that level times the volumes applied to
// it. The length in samples is cut down to a whole number.
AudioClipRef Seconds(double seconds, float level = 0.1f) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<size_t>(seconds * AudioMixer::kSampleRate), level);
    return clip;
}

// The engine with a mixer on the frame clock, advanced after every frame as the app does.
class AudioSourceTest : public testing_support::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().GetWorld().SetMixer(&mixer);
    }

    // The engine steps before the mixer advances, so changes made by a frame are in place when
    // that frame's sound passes. A clip of 0.5 s therefore lasts exactly 30 of these frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
            mixer.Advance(1.0 / 60.0);
        }
    }

    AudioSource* MakeSource(AudioClipRef clip, bool playOnAwake) {
        GameObject* object = TestWorld().Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(std::move(clip));
        return source;
    }

    // What the next few frames sound like, read straight from the mixer.
    float Level() {
        // One mixed frame is two floats, left and right; the left one stands for both.
        float out[2];
        mixer.Mix(out, 1);
        return out[0];
    }

    AudioMixer mixer;
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsPlayingExactlyWhenItsClipHasPassed) {
    AudioSource* source = nullptr;
    Load([&] {
        source = TestWorld().Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Seconds(0.5));
    });
    EXPECT_TRUE(source->IsPlaying());
    // 29 frames leave one sixtieth of a second of the clip; the single frame after that must end
    // it.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchAndLoopReachTheSoundThatPlays) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(0.5), false);
    source->Play();
    Frames(6);
    // Twice as fast from here: the remaining 0.4 s of clip take 12 frames.
    source->SetPitch(2.0f);
    // At double pitch 11 frames use up 22 of the 24 frames' worth of clip that were left, so one
    // more frame finishes it.
    Frames(11);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->SetPitch(1.0f);
    source->Play();
    source->SetLoop(true);
    // 120 frames are 2 s, four times the clip's length, so without looping it would have ended
    // long before.
    Frames(120);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesTheSoundThatPlays) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(1.0, 0.4f), false);
    source->Play();
    EXPECT_FLOAT_EQ(Level(), 0.4f);
    source->SetVolume(0.25f);
    // A volume change is ramped over kDeclickFrames to avoid a click, so that many stereo frames
    // are mixed away before the new level, 0.4 * 0.25 = 0.1, is read.
    std::vector<float> out(AudioMixer::kDeclickFrames * 2);
    mixer.Mix(out.data(), AudioMixer::kDeclickFrames);
    EXPECT_FLOAT_EQ(Level(), 0.1f);
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(0.1), false);
    // The same number is given to both setters: volume is held to 0..1 and pitch to 0..3, so 9
    // becomes 1 and 3, while 2 is cut for volume and kept for pitch.
    const struct {
        float set;
        float volume;
        float pitch;
    } cases[] = {{-1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {2.0f, 1.0f, 2.0f}, {9.0f, 1.0f, 3.0f}};
    for (const auto& c : cases) {
        source->SetVolume(c.set);
        source->SetPitch(c.set);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch) << c.set;
    }
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheFirstSample) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(0.5), false);
    source->Play();
    // 20 of the clip's 30 frames pass before the restart. If the second Play carried on from
    // there, the sound would end after 10 more frames instead of 30.
    Frames(20);
    source->Play();
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    // The voice cut off by the restart must have been given back too, not just the one that ran
    // out.
    EXPECT_EQ(mixer.BusyVoiceCount(), 0);
}

TEST_F(AudioSourceTest, StopEndsItAndPauseHoldsItUntilUnPause) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(0.5), false);
    source->Play();
    Frames(10);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Far more frames than the 20 left in the clip, so a pause that let time run on would show as
    // a finished sound.
    Frames(100);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 20 frames were left; the pause's fade out and back in take a few milliseconds of them.
    Frames(19);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    // Stop also discards the paused state, so UnPause has no sound to bring back.
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDisablingStopsItAndPlayOnAwakeStartsItAgain) {
    AudioSource* source = nullptr;
    Load([&] {
        source = TestWorld().Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Seconds(2.0));
    });
    Frames(10);
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // an inactive source stays silent
    EXPECT_FALSE(source->IsPlaying());
    // Play on awake was left at its default here, so becoming active again starts the clip without
    // a call to Play.
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Must be switched off before the source is enabled again, as enabling is what would start the
    // clip.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(2.0), false);
    source->Play();
    source->PlayOneShot(Seconds(2.0));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
    engine::Destroy(&source->gameObject());
    // Both sounds last 120 frames, so after a single frame they can be gone only because their
    // object was destroyed.
    Frames(1);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, InstantiateCopiesTheSettingsButNotTheSound) {
    AudioSource* original = nullptr;
    Load([&] {
        original = TestWorld().Create("Speaker")->AddComponent<AudioSource>();
        original->SetClip(Seconds(2.0));
        original->SetPlayOnAwake(false);
        original->SetVolume(0.3f);
        original->SetPitch(1.5f);
        original->SetLoop(true);
    });
    // The original is playing when it is copied, which is what shows that the copy takes the
    // settings but no voice.
    original->Play();
    auto* copy = engine::Instantiate(original->gameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Clip(), original->Clip());
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy->Pitch(), 1.5f);
    EXPECT_TRUE(copy->Loop());
    EXPECT_FALSE(copy->PlayOnAwake());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    // Stopping the copy must not reach the original's voice, as it would if the copy had taken
    // over its handle.
    copy->Stop();
    EXPECT_TRUE(original->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverEachOtherAndStopWithTheSource) {
    Load([] {});
    AudioSource* source = MakeSource(Seconds(1.0), false);
    const AudioClipRef shot = Seconds(0.06, 0.2f);
    source->SetVolume(0.5f);
    source->PlayOneShot(shot);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_FALSE(source->IsPlaying());  // one-shots are not the source's clip
    // Each shot is scaled by the source's volume and its own: 0.2 * 0.5 plus 0.2 * 0.5 * 0.5,
    // together 0.15.
    EXPECT_FLOAT_EQ(Level(), 0.2f * 0.5f + 0.2f * 0.25f);
    source->Stop();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAMixerSourcesAreSilentAndHarmless) {
    // SetUp has attached a mixer already, so it is taken away before the scene loads and play on
    // awake finds none.
    Eng().GetWorld().SetMixer(nullptr);
    AudioSource* source = nullptr;
    Load([&] {
        source = TestWorld().Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Seconds(0.5));
    });
    source->Play();
    source->PlayOneShot(Seconds(0.1));
    source->Pause();
    source->SetVolume(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    // Settings are kept on the source itself and can be read back without a mixer.
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
}

// A platform whose app loses focus for frames 10 to 39.
class FocusLosingPlatform final : public engine::Platform {
  public:
    engine::Status Init() override { return {}; }
    void PollEvents(engine::InputFrame& input, engine::PlatformEvents& events) override {
        input = engine::InputFrame{};
        // Counted before the comparison, so polls are numbered from 1. Pause and resume are each
        // raised for a single poll, and polls 10 to 39 make up the pause.
        ++m_frame;
        events.pause = m_frame == 10;
        events.resume = m_frame == 40;
    }
    double FrameDelta() override { return 1.0 / 60.0; }
    void Present() override {}

  private:
    int m_frame = 0;
};

TEST_F(AudioSourceTest, TheAppsFrameClockHoldsSoundStillWhileTheAppIsPaused) {
    AudioSource* source = nullptr;
    Load([&] {
        source = TestWorld().Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Seconds(0.5));
    });
    // 29 frames run around 30 polls paused: 29 frames of sound, one short of the clip's 30.
    engine::AudioClockPlatform platform(std::make_unique<FocusLosingPlatform>(), mixer);
    engine::FrameDriver(Eng(), platform, nullptr, {29}).Run();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(mixer.MixedFrames(), 29u * 735u);
    // One more frame by hand, in the order delta then present, gives the clip its 30th and last
    // slice: 30 * 735 samples are its 0.5 s.
    platform.FrameDelta();
    platform.Present();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
