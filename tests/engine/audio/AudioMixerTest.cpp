/*
 * Checks the mixer by its output: short generated clips are played, a chosen number of frames is
 * mixed, and the samples are compared with what the clip should give. Constant clips show the
 * gain, ramps show where the playhead stands. Volume changes, stops and pauses fade over
 * kDeclickFrames, so tests mix that many frames before they expect exact values. A handle stops
 * counting as playing as soon as its sound is stopped, while the voice stays busy until its fade
 * has been mixed. The last test runs the mixing on a second thread.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioClipRef;
using engine::AudioMixer;

AudioClipRef MakeClip(std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples = std::move(samples);
    return clip;
}

AudioClipRef Constant(float value, int frames) {
    return MakeClip(std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i is i * step: every output sample tells where the playhead was.
AudioClipRef Ramp(int frames, float step = 1e-4f) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<float>(i) * step;
    return MakeClip(std::move(samples));
}

class AudioMixerTest : public ::testing::Test {
  protected:
    // The left channel of `frames` mixed frames; the right must match it.
    std::vector<float> Mix(int frames) {
        // Two floats for each frame, left then right. The filler lies outside the range of a mix,
        // so a frame left unwritten stands out.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -7.0f);
        mixer.Mix(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
            left[i] = out[2 * i];
        }
        return left;
    }

    AudioMixer mixer;
};

TEST_F(AudioMixerTest, TwoSoundsAreSummedAtTheirVolumes) {
    const AudioClipRef a = Constant(0.2f, 1000);
    const AudioClipRef b = Ramp(1000, 5e-4f);
    mixer.Play(a, 1.0f, 1.0f, false);
    mixer.Play(b, 0.5f, 1.0f, false);
    // The sum peaks near 0.2 + 0.5 * 0.1275 = 0.264, quiet enough that the bending of loud mixes
    // does not disturb the exact comparison.
    const std::vector<float> out = Mix(256);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], 0.2f + 0.5f * b->samples[i]) << "frame " << i;
}

TEST_F(AudioMixerTest, APackedClipPlaysAsItsFloatSamplesDid) {
    const AudioClipRef ramp = Ramp(1000, 9e-4f);
    auto packed = std::make_shared<AudioClip>(*ramp);
    packed->Pack();
    // With the float samples gone, playback has to read the packed ones.
    ASSERT_TRUE(packed->samples.empty());
    // At pitch 1.5 every output sample is an interpolation between two packed ones; the loop
    // wraps across the end within the block.
    mixer.Play(packed, 0.5f, 1.5f, true);
    const std::vector<float> out = Mix(800);
    for (size_t i = 0; i < out.size(); ++i) {
        // Frame 667 stands at 1000.5, which wraps to 0.5, half way between samples 0 and 1.
        const double at = std::fmod(1.5 * static_cast<double>(i), 1000.0);
        const auto i0 = static_cast<size_t>(at);
        const float s1 = ramp->samples[(i0 + 1) % 1000];
        const float want =
            ramp->samples[i0] + (s1 - ramp->samples[i0]) * static_cast<float>(at - i0);
        // The tolerance leaves room for the rounding done by packing.
        ASSERT_NEAR(out[i], 0.5f * want, AudioClip::kFromPcm) << "frame " << i;
    }
}

TEST_F(AudioMixerTest, VolumeIsClampedToZeroToOne) {
    // NaN has to end as silence like the negative volumes. It fails every comparison, so a plain
    // range check could let it through and spoil the whole mix.
    const struct {
        float volume;
        float gain;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                 {1.0f, 1.0f},  {2.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        // A new mixer for each case keeps the sounds of earlier cases out of the sum.
        AudioMixer fresh;
        fresh.Play(Constant(0.5f, 100), c.volume, 1.0f, false);
        float out[2] = {};
        // The very first frame already has the full gain: a new sound does not fade in.
        fresh.Mix(out, 1);
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.gain) << "volume " << c.volume;
    }
}

TEST_F(AudioMixerTest, ListenerVolumeScalesEverythingAndZeroSilences) {
    // Long enough to outlast both blocks, so silence comes from the listener volume and not from
    // the end of the clip.
    mixer.Play(Constant(0.4f, 10000), 1.0f, 1.0f, false);
    // Set before anything was mixed, so it holds from the first frame without a ramp.
    mixer.SetListenerVolume(0.0f);
    for (float v : Mix(512))
        ASSERT_EQ(v, 0.0f);
    // A change while playing ramps instead of stepping, then holds.
    mixer.SetListenerVolume(0.5f);
    const std::vector<float> out = Mix(512);
    // The ramp lifts the first frame off zero, is still under the final 0.4 * 0.5 = 0.2 half way
    // through, and holds that value after kDeclickFrames.
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(out[AudioMixer::kDeclickFrames / 2], 0.2f);
    EXPECT_FLOAT_EQ(out[AudioMixer::kDeclickFrames + 10], 0.2f);
}

TEST_F(AudioMixerTest, LoudMixesBendTowardsOneWithoutReachingIt) {
    float previous = 0.0f;
    // The plain sums run from 0.9 to 7.2. Each added voice must still make the output louder,
    // which a hard cut at 1 would not do.
    for (int voices = 1; voices <= 8; ++voices) {
        AudioMixer fresh;
        for (int i = 0; i < voices; ++i)
            fresh.Play(Constant(0.9f, 100), 1.0f, 1.0f, false);
        float out[2] = {};
        fresh.Mix(out, 1);
        EXPECT_GT(out[0], previous) << voices << " voices";
        EXPECT_LT(out[0], 1.0f) << voices << " voices";
        previous = out[0];
    }
}

TEST_F(AudioMixerTest, PitchIsThePlaybackRate) {
    // Frames it takes to play 1000 samples.
    const struct {
        // The frame count is 1000 / pitch rounded up: 1000 / 3 gives 334. Pitch 7 takes as long as
        // 3, since the rate is capped there.
        float pitch;
        int frames;
    } cases[] = {{0.5f, 2000}, {1.0f, 1000}, {2.0f, 500}, {3.0f, 334}, {7.0f, 334}};
    for (const auto& c : cases) {
        AudioMixer fresh;
        const AudioMixer::Voice voice = fresh.Play(Ramp(1000), 1.0f, c.pitch, false);
        // All frames but the last, after which the sound must still play. The single frame mixed
        // next must end it, so the length is exact to one frame.
        std::vector<float> out(static_cast<size_t>(c.frames - 1) * 2);
        fresh.Mix(out.data(), c.frames - 1);
        EXPECT_TRUE(fresh.IsPlaying(voice)) << "pitch " << c.pitch;
        float last[2];
        fresh.Mix(last, 1);
        EXPECT_FALSE(fresh.IsPlaying(voice)) << "pitch " << c.pitch;
    }
}

TEST_F(AudioMixerTest, SlowPlaybackInterpolatesBetweenSamples) {
    mixer.Play(Ramp(100, 0.01f), 1.0f, 0.25f, false);
    const std::vector<float> out = Mix(40);
    // A quarter step through samples 0.01 apart rises by 0.0025 each frame, so three of four
    // values lie between samples.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], 0.0025f * static_cast<float>(i), 1e-6f) << "frame " << i;
}

TEST_F(AudioMixerTest, PitchZeroHoldsTheSoundSilentUntilItRises) {
    const AudioClipRef clip = Ramp(1000);
    const AudioMixer::Voice voice = mixer.Play(clip, 1.0f, 1.0f, false);
    Mix(100);
    mixer.SetPitch(voice, 0.0f);
    for (float v : Mix(5000))
        ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPitch(voice, 1.0f);
    // The 5000 silent frames did not move the playhead: it goes on at sample 100, at full level.
    const std::vector<float> out = Mix(10);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], clip->samples[100 + i]);
}

TEST_F(AudioMixerTest, LoopingSoundWrapsToItsStartUntilLoopIsTurnedOff) {
    const AudioClipRef clip = Ramp(10, 0.01f);
    const AudioMixer::Voice voice = mixer.Play(clip, 1.0f, 1.0f, true);
    const std::vector<float> out = Mix(35);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], clip->samples[i % 10]) << "frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // At frame 35 it is half way through its fourth pass: it ends at that pass's end.
    mixer.SetLoop(voice, false);
    // The next sample is 5. Four frames play samples 5 to 8, and the one after them plays sample
    // 9, the last.
    Mix(4);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Mix(1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixerTest, StopEndsTheSoundAtOnceAndFadesItOut) {
    // Looping, so nothing but Stop can end it.
    const AudioMixer::Voice voice = mixer.Play(Constant(0.5f, 100000), 1.0f, 1.0f, true);
    Mix(64);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FALSE(mixer.IsActive(voice));
    const std::vector<float> out = Mix(AudioMixer::kDeclickFrames + 64);
    // The handle is already dead here, yet the voice still sounds: its fade must begin near the
    // old level of 0.5 to avoid a click.
    EXPECT_GT(out[0], 0.4f);  // no step down to silence
    for (int i = 1; i < AudioMixer::kDeclickFrames; ++i)
        ASSERT_LE(out[static_cast<size_t>(i)], out[static_cast<size_t>(i - 1)]);
    for (size_t i = AudioMixer::kDeclickFrames; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.0f);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

// Music made in the background is played before it is made: silent, and from its first sample
// once it is there.
TEST_F(AudioMixerTest, AClipStillBeingMadeIsHeldSilentAndStartsFromItsFirstSample) {
    // Each call gives a new clip whose samples are there once Finish has been called, so a test
    // chooses the moment it becomes playable.
    auto later = [] {
        return AudioClip::Later("ramp", AudioMixer::kSampleRate, [] {
            AudioClip made;
            for (int i = 0; i < 1000; ++i)
                made.samples.push_back(static_cast<float>(i) * 5e-4f);
            return made;
        });
    };
    const AudioClipRef clip = later();
    const AudioMixer::Voice voice = mixer.Play(clip, 1.0f, 1.0f, false);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    for (float sample : Mix(300))
        ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    clip->Finish();
    // More frames than the clip has, so it both starts at its first sample and ends within this
    // block. The 300 silent frames before count for nothing.
    const std::vector<float> out = Mix(1100);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_NEAR(out[i], static_cast<float>(i) * 5e-4f, 1e-4f) << "frame " << i;
    EXPECT_FALSE(mixer.IsActive(voice));  // ended after its own length

    // Stopped before it was made: the voice is let go of and nothing ever sounds.
    const AudioClipRef stopped = later();
    // Looping, so only Stop can release this voice.
    const AudioMixer::Voice gone = mixer.Play(stopped, 1.0f, 1.0f, true);
    Mix(64);
    mixer.Stop(gone);
    Mix(64);
    // The voice is free before the clip is made, so finishing the clip later finds nothing left to
    // play it.
    EXPECT_EQ(mixer.BusyVoiceCount(), 0);
    stopped->Finish();
    for (float sample : Mix(256))
        ASSERT_EQ(sample, 0.0f);
}

TEST_F(AudioMixerTest, PausedSoundHoldsItsPlaceAndResumesFromIt) {
    const AudioClipRef clip = Ramp(100000);
    const AudioMixer::Voice voice = mixer.Play(clip, 1.0f, 1.0f, false);
    Mix(100);
    mixer.SetPaused(voice, true);
    // A paused sound is not playing but still active: it keeps its voice and its handle stays
    // valid.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.IsActive(voice));
    Mix(AudioMixer::kDeclickFrames);  // fading out, still moving
    for (float v : Mix(20000))
        ASSERT_EQ(v, 0.0f);
    mixer.SetPaused(voice, false);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Mix(AudioMixer::kDeclickFrames);  // fading back in
    // The playhead moves during both fades but not during the 20000 silent frames between them, so
    // it stands at 100 plus two fade lengths.
    const size_t resumed = 100 + 2 * AudioMixer::kDeclickFrames;
    const std::vector<float> out = Mix(10);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], clip->samples[resumed + i]);
}

TEST_F(AudioMixerTest, EveryVoiceBusyDropsTheNewSoundUntilOneIsFree) {
    std::vector<AudioMixer::Voice> voices;
    const AudioClipRef clip = Constant(0.01f, 100000);
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
        voices.push_back(mixer.Play(clip, 1.0f, 1.0f, false));
    const AudioMixer::Voice dropped = mixer.Play(clip, 1.0f, 1.0f, false);
    // A negative index marks a sound that got no voice. Its handle can still be passed to the
    // mixer and reports not playing.
    EXPECT_LT(dropped.index, 0);
    EXPECT_FALSE(mixer.IsPlaying(dropped));
    EXPECT_EQ(mixer.DroppedCount(), 1u);
    // A stopped voice is free again once its fade-out has been mixed.
    mixer.Stop(voices[7]);
    // Too early: the stopped voice is still fading, so this sound is dropped as well.
    EXPECT_LT(mixer.Play(clip, 1.0f, 1.0f, false).index, 0);
    // Mixes the fade and then one more frame. All other voices are still busy, so the next sound
    // can only get voice 7.
    Mix(AudioMixer::kDeclickFrames);
    Mix(1);
    EXPECT_EQ(mixer.Play(clip, 1.0f, 1.0f, false).index, 7);
}

TEST_F(AudioMixerTest, HandlesOfEndedSoundsTouchNothingThatReusesTheirVoice) {
    AudioMixer other;
    // A handle from another mixer with the index that the tested sound will have, as asserted
    // further down.
    const AudioMixer::Voice foreign = other.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
    const AudioMixer::Voice old = mixer.Play(Constant(0.1f, 10), 1.0f, 1.0f, false);
    Mix(10);
    AudioMixer::Voice current{};
    // Go round the voices until the old one's is reused.
    for (int i = 0; i < AudioMixer::kVoiceCount && current.index != old.index; ++i) {
        current = mixer.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
        if (current.index != old.index) mixer.Stop(current);
    }
    ASSERT_EQ(current.index, old.index);
    ASSERT_EQ(current.index, foreign.index);
    // Neither the ended handle nor the foreign one may reach the sound that now holds this index.
    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    mixer.Stop(foreign);
    EXPECT_TRUE(mixer.IsPlaying(current));
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_FALSE(mixer.IsPlaying(foreign));
    // Lets the voices stopped in the loop fade out, so the frame after it holds the current sound
    // alone, at its unchanged 0.1.
    Mix(AudioMixer::kDeclickFrames);
    float out[2];
    mixer.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_TRUE(other.IsPlaying(foreign));

    // Two new mixers number their first sounds alike; each handle still reaches its own only.
    AudioMixer first;
    AudioMixer second;
    const AudioMixer::Voice a = first.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
    const AudioMixer::Voice b = second.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
    // Index and generation agree, so the handle must also tell which mixer it belongs to.
    ASSERT_EQ(a.index, b.index);
    ASSERT_EQ(a.generation, b.generation);
    first.Stop(b);
    EXPECT_TRUE(first.IsPlaying(a));
    EXPECT_FALSE(first.IsPlaying(b));
}

TEST_F(AudioMixerTest, FrameClockEndsAHalfSecondClipAfterThirtyFrames) {
    const AudioMixer::Voice voice =
        mixer.Play(Constant(0.1f, AudioMixer::kSampleRate / 2), 1.0f, 1.0f, false);
    // Half a second is 22050 frames and each call mixes 44100 / 60 = 735: 29 calls reach 21315,
    // and the thirtieth reaches the end exactly.
    for (int frame = 1; frame <= 29; ++frame)
        mixer.Advance(1.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.MixedFrames(), 22050u);
}

TEST_F(AudioMixerTest, DeviceClockLeavesTheMixingToTheDevice) {
    mixer.SetClock(AudioMixer::Clock::Device);
    const AudioMixer::Voice voice = mixer.Play(Constant(0.1f, 100), 1.0f, 1.0f, false);
    // A full second would end this clip of 100 frames if Advance mixed anything. With the device
    // clock only calls to Mix move the sounds.
    mixer.Advance(1.0);
    EXPECT_EQ(mixer.MixedFrames(), 0u);
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

// Meant for the sanitizers as much as for itself: one thread mixes without pause while this one
// starts, adjusts and stops sounds; every sound must come to an end and free its voice.
TEST_F(AudioMixerTest, MainAndMixingThreadsShareTheVoicesWithoutALock) {
    mixer.SetClock(AudioMixer::Clock::Device);
    std::atomic<bool> done{false};
    std::thread device([&] {
        float block[256 * 2];
        while (!done.load()) {
            mixer.Mix(block, 256);
            // Written as a negation so that NaN is caught too. It aborts because this runs outside
            // the test's own thread, where a failed assertion would not stop the test.
            for (float v : block)
                if (!(std::fabs(v) < 1.0f)) std::abort();
        }
    });
    const AudioClipRef shortClip = Ramp(300, 1e-3f);
    const AudioClipRef longClip = Constant(0.2f, 50000);
    std::vector<AudioMixer::Voice> voices;
    for (int i = 0; i < 3000; ++i) {
        // Mixes short and long clips, pitches from 1.0 to 2.2 and a loop on every seventh sound,
        // so voices end at varied moments while others start.
        voices.push_back(
            mixer.Play(i % 3 ? shortClip : longClip, 0.5f, 1.0f + (i % 5) * 0.3f, i % 7 == 0));
        // A handle from the middle of the list may belong to a sound that is playing, fading,
        // ended or dropped, and the calls below must cope with each of these.
        const AudioMixer::Voice v = voices[voices.size() / 2];
        mixer.SetVolume(v, 0.3f);
        mixer.SetPaused(v, i % 2 == 0);
        if (i % 3 == 0) mixer.Stop(v);
        // Only the newest 40 handles are kept. Sounds whose handles are gone play on until they
        // end or StopAll reaches them.
        if (voices.size() > 40) voices.erase(voices.begin());
    }
    // Looping and paused sounds would never end by themselves. The active count drops at once,
    // while the voices are freed later by the mixing thread.
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    // Voices are freed by mixing, so the device thread has to keep running during this wait, and
    // done is set only afterwards. The limit of 5000 rounds turns a stuck voice into a failure
    // instead of a hang.
    for (int wait = 0; wait < 5000 && mixer.BusyVoiceCount() > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done.store(true);
    // The thread uses the mixer and a local flag, so it must have ended before either goes away.
    device.join();
    EXPECT_EQ(mixer.BusyVoiceCount(), 0);
}

}  // namespace
