/*
 * Measures the game's synthesised sounds as sample data: length, level, clean starts and ends,
 * seamless loops and repeatable results. The bank is preloaded once into a world shared by the
 * suite, and the tests load clips from it by path, turn them into floats and apply the peak and
 * RMS helpers. Rendering a sound again and comparing the packed samples shows that the result does
 * not depend on the thread that made it. A last test, in a scene of its own, checks that the sound
 * library component picks up the same clips by path.
 */
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sound/EffectSynth.h"
#include "sound/MusicSynth.h"
#include "sound/SongBook.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClipRef;
using engine::Resources;

// A clip's samples in -1..1, as the mixer reads them.
std::vector<float> Floats(const AudioClipRef& clip) {
    std::vector<float> s(clip->FrameCount());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = clip->At(i);
    return s;
}

// Largest absolute sample in the half-open range from..to. The end is cut to the clip's size, so
// the default covers the whole clip, and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Unlike Peak, this does not clamp its range: to must be greater than from and no larger than the
// clip. The sum is kept in double because a music loop adds up hundreds of thousands of small
// squares, which a float would round away.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// The sounds are made once for the whole suite, in a world of its own.
class SoundBankTest : public ::testing::Test {
  protected:
    // Rendering the music is costly, so it is done once per suite; the tests only read the clips
    // and can share them.
    static void SetUpTestSuite() {
        s_world = std::make_unique<engine::World>();
        sound::SoundBank::Preload(*s_world);
    }
    static void TearDownTestSuite() { s_world.reset(); }
    static AudioClipRef Load(const std::string& path) {
        return Resources::LoadClip(*s_world, path);
    }
    // Static because the suite-level setup runs before any test object exists.
    static inline std::unique_ptr<engine::World> s_world;
};

TEST_F(SoundBankTest, EverySoundOfTheGameIsThereWithAPlausibleLengthAndLevel) {
    const struct {
        std::string path;
        float minSeconds;
        float maxSeconds;
    } cases[] = {
        {"SoundFX/GemPickup", 0.2f, 0.3f},     {"SoundFX/Fire2", 0.04f, 0.08f},
        {"SoundFX/Hit", 0.03f, 0.07f},         {"SoundFX/Explosion", 0.3f, 0.5f},
        {"SoundFX/Music/Music1", 8.0f, 16.0f}, {"SoundFX/Music/Music2", 8.0f, 16.0f},
        {"SoundFX/Music/Music3", 8.0f, 16.0f}, {"SoundFX/Music/Music4", 8.0f, 16.0f},
        {"SoundFX/Music/Music5", 8.0f, 16.0f}, {"SoundFX/MenuMusic", 8.0f, 20.0f},
    };
    // Comparing the counts catches a sound that is added to the bank without a row in this table.
    EXPECT_EQ(sound::SoundBank::Paths().size(), std::size(cases));
    for (const auto& c : cases) {
        const AudioClipRef clip = Load(c.path);
        // An assertion that stops the test is needed here, since the next lines dereference the
        // clip.
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->name, c.path);
        EXPECT_EQ(clip->sampleRate, engine::AudioMixer::kSampleRate) << c.path;
        EXPECT_GE(clip->Length(), c.minSeconds) << c.path;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.path;
        const float peak = Peak(Floats(clip));
        // A peak below 1 leaves the waveform short of full scale, and the lower bound of 0.3
        // catches a clip that is nearly silent.
        EXPECT_LT(peak, 1.0f) << c.path;
        EXPECT_GT(peak, 0.3f) << c.path;
    }
}

// A clip that began or ended away from zero would jump when it starts or stops, and the ear hears
// such a jump as a click.
TEST_F(SoundBankTest, EffectsStartAndEndInSilenceSoRepeatsNeverClick) {
    for (const char* path : {sound::SoundBank::kGemPickup, sound::SoundBank::kFire,
                             sound::SoundBank::kHit, sound::SoundBank::kExplosion}) {
        const std::vector<float> s = Floats(Load(path));
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << path;
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << path;
        // Most of the sound is at its start: an effect must answer its event at once.
        EXPECT_GT(Peak(s, 0, s.size() / 3), 2.0f * Peak(s, s.size() * 2 / 3)) << path;
    }
}

TEST_F(SoundBankTest, TheShotIsQuieterThanTheExplosion) {
    // It plays up to thirty times a second; it must not tire the ear more than a rare burst.
    const auto energy = [](const char* path) {
        const std::vector<float> s = Floats(Load(path));
        // RMS times the square root of the sample count is the square root of the summed squares,
        // so length counts as well as loudness. A clip four times as long at the same RMS scores
        // twice as high.
        return Rms(s, 0, s.size()) * std::sqrt(static_cast<float>(s.size()));
    };
    EXPECT_LT(energy(sound::SoundBank::kFire), 0.5f * energy(sound::SoundBank::kExplosion));
}

// Covers the game songs and the menu loop. The check for dropouts takes whole seconds of 44100
// samples, so a shorter remainder at the end is not measured.
TEST_F(SoundBankTest, MusicLoopsRunOnFromTheirLastSampleIntoTheirFirst) {
    std::vector<std::string> music;
    for (int i = 0; i < sound::SongBook::kGameSongs; ++i)
        music.push_back(sound::SoundBank::GameMusic(i));
    music.push_back(sound::SoundBank::kMenuMusic);
    for (const std::string& path : music) {
        const std::vector<float> s = Floats(Load(path));
        // The jump across the loop point is no bigger than the usual step between neighbours.
        double steps = 0.0;
        for (size_t i = 1; i < s.size(); ++i)
            steps += std::fabs(s[i] - s[i - 1]);
        // The mean step between neighbouring samples; there is one step fewer than there are
        // samples. The seam may be four times this, plus a small allowance for very smooth music.
        const float usual = static_cast<float>(steps / static_cast<double>(s.size() - 1));
        EXPECT_LE(std::fabs(s.front() - s.back()), 4.0f * usual + 1e-3f) << path;
        // And the music never drops out: every second of it has sound.
        for (size_t from = 0; from + 44100 <= s.size(); from += 44100)
            EXPECT_GT(Rms(s, from, from + 44100), 0.03f) << path << " at " << from / 44100 << " s";
    }
}

// Frame counts stand for the tempo here: two loops of equal length count as a shared one, even if
// their notes differ.
TEST_F(SoundBankTest, EveryGameLoopIsItsOwnSong) {
    std::vector<size_t> lengths;
    for (int i = 0; i < sound::SongBook::kGameSongs; ++i)
        lengths.push_back(Load(sound::SoundBank::GameMusic(i))->FrameCount());
    lengths.push_back(Load(sound::SoundBank::kMenuMusic)->FrameCount());
    // Sorting puts equal lengths side by side, which adjacent_find needs to detect a pair that was
    // not neighbouring in song order.
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::adjacent_find(lengths.begin(), lengths.end()), lengths.end())
        << "two loops share a tempo";
}

// The packed samples are compared exactly, with no tolerance, so any dependence on thread timing
// or unseeded randomness would show.
TEST_F(SoundBankTest, SoundsAreTheSameEveryTimeTheyAreMade) {
    // Preload made these on worker threads; made again here on this one.
    const auto packed = [](engine::AudioClip clip) {
        // No synthesiser fault hides behind the packing, which reads NaN as silence.
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float v) { return std::isfinite(v); }));
        clip.Pack();
        return clip.pcm;
    };
    // Song indices start at 0 while the paths start at 1, so Game(2) belongs to Music3.
    EXPECT_EQ(Load("SoundFX/Music/Music3")->pcm,
              packed(sound::MusicSynth::Render(sound::SongBook::Game(2))));
    EXPECT_EQ(Load(sound::SoundBank::kMenuMusic)->pcm,
              packed(sound::MusicSynth::Render(sound::SongBook::Menu())));
    EXPECT_EQ(Load(sound::SoundBank::kExplosion)->pcm, packed(sound::EffectSynth::Explosion()));
}

class SoundLibraryTest : public testing_support::EngineFixture {};

TEST_F(SoundLibraryTest, WakingFillsEveryClipFromItsResourcePath) {
    // This Load is the fixture's and takes a function that builds the scene; it is not the clip
    // loader of the suite above.
    Load([] { TestWorld().Create("Audio")->AddComponent<audio::SoundLibrary>(); });
    const audio::SoundLibrary::Clips& clips = audio::SoundLibrary::Of(TestWorld());
    ASSERT_NE(clips.GOLD_PICK_UP, nullptr);
    EXPECT_EQ(clips.GOLD_PICK_UP->name, "SoundFX/GemPickup");
    EXPECT_EQ(clips.SHOOT->name, "SoundFX/Fire2");
    EXPECT_EQ(clips.EXPLOSION->name, "SoundFX/Explosion");
    for (size_t i = 0; i < clips.MUSICS.size(); ++i) {
        ASSERT_NE(clips.MUSICS[i], nullptr);
        EXPECT_EQ(clips.MUSICS[i]->name, "SoundFX/Music/Music" + std::to_string(i + 1));
    }
    // These compare the clip references themselves: the single names must share the array's clips,
    // with MUSIC as the first and MUSIC5 as the last of five.
    EXPECT_EQ(clips.MUSIC, clips.MUSICS[0]);
    EXPECT_EQ(clips.MUSIC5, clips.MUSICS[4]);
    // A warning logged at any point while the scene loads fails the test, even when all the clips
    // are present.
    for (const engine::LogLine& line : m_log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
