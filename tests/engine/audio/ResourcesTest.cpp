/*
 * Checks the registry that turns a path into a shared audio clip through a registered generator
 * function. The generators count their calls, which shows when a clip is really made and when a
 * kept one is handed out. The tests cover replacing a generator, asking for an unknown path, and
 * preloading a list that holds a duplicate and an unregistered path.
 */
#include "engine/audio/Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {

using engine::AudioClip;
using engine::Resources;

// Each test's registry is its own world's.
class ResourcesTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is there while the world is built and is destroyed after
    // it.
    engine::LogCapture log;
    engine::World world;
};

AudioClip Tone(float level, size_t length) {
    AudioClip clip;
    clip.samples.assign(length, level);
    return clip;
}

TEST_F(ResourcesTest, AClipIsMadeOnceAndSharedByEveryLoad) {
    int made = 0;
    Resources::RegisterClip(world, "SoundFX/Beep", [&] {
        ++made;
        return Tone(0.5f, 10);
    });
    const engine::AudioClipRef first = Resources::LoadClip(world, "SoundFX/Beep");
    // A literal and a std::string of the same text must lead to the same clip.
    const engine::AudioClipRef second = Resources::LoadClip(world, std::string("SoundFX/Beep"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->name, "SoundFX/Beep");
    EXPECT_EQ(first->FrameCount(), 10u);
    // Kept in the mixer's 16-bit form only.
    EXPECT_TRUE(first->samples.empty());
    // The last sample, compared within kFromPcm because the 16-bit form rounds the level.
    EXPECT_NEAR(first->At(9), 0.5f, engine::AudioClip::kFromPcm);

    // A new generator for the path replaces the clip from then on.
    Resources::RegisterClip(world, "SoundFX/Beep", [] { return Tone(0.25f, 4); });
    EXPECT_EQ(Resources::LoadClip(world, "SoundFX/Beep")->FrameCount(), 4u);
    EXPECT_EQ(first->FrameCount(), 10u);  // whoever holds the old one keeps it intact
}

TEST_F(ResourcesTest, AnUnknownPathLoadsNothingAndWarnsOnce) {
    EXPECT_EQ(Resources::LoadClip(world, "SoundFX/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadClip(world, "SoundFX/Nothing"), nullptr);
    // The second failed load must add no second warning.
    EXPECT_EQ(log.Count("Resources: no clip at 'SoundFX/Nothing'"), 1);
    EXPECT_FALSE(Resources::HasClip(world, "SoundFX/Nothing"));
}

TEST_F(ResourcesTest, PreloadMakesEachClipOnceWhateverTheThreads) {
    // Atomic because Preload may run generators on several threads at once.
    std::atomic<int> made{0};
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back("SoundFX/Tone" + std::to_string(i));
        // The index is captured by value, since the generator runs after the loop has moved on.
        // Level and length both depend on it, so a clip stored under the wrong path would be
        // noticed.
        Resources::RegisterClip(world, paths.back(), [i, &made] {
            ++made;
            return Tone(0.01f * static_cast<float>(i), static_cast<size_t>(1000 + i));
        });
    }
    paths.push_back("SoundFX/Tone3");         // twice
    paths.push_back("SoundFX/Unregistered");  // skipped
    Resources::Preload(world, paths, 5);
    EXPECT_EQ(made.load(), 12);
    // Stops at 12 because the two paths added last are a repeat and one without a clip.
    for (int i = 0; i < 12; ++i) {
        const engine::AudioClipRef clip = Resources::LoadClip(world, paths[static_cast<size_t>(i)]);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, paths[static_cast<size_t>(i)]);
        EXPECT_EQ(clip->FrameCount(), static_cast<size_t>(1000 + i));
        EXPECT_NEAR(clip->At(0), 0.01f * static_cast<float>(i), engine::AudioClip::kFromPcm);
    }
    // The clips are all there by now, so neither this call nor the loads above may run a generator
    // again.
    Resources::Preload(world, paths, 5);
    EXPECT_EQ(made.load(), 12);
}

}  // namespace
