/*
 * Runs the audio manager inside the booted game against a mixer that moves only when the test
 * steps it, so clips end and fades progress by frame count rather than by real time. Each test
 * gives the manager commands, lets frames pass where time matters, then reads its sources
 * directly: a pool for effects, and separate sources for the shot, the menu music and the game
 * music.
 */
#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/GameFixture.h"

namespace {

using audio::AudioManager;
using audio::SoundLibrary;
using testing_support::GameFixture;

// The game with its sound heard: a mixer on the frame clock, advanced with every frame.
class AudioManagerTest : public GameFixture {
  protected:
    // The mixer is attached before Boot so that it is already there for music started while the
    // game boots.
    void SetUp() override {
        GameFixture::SetUp();
        Eng().GetWorld().SetMixer(&mixer);
        Boot();
        Frames(1);
        audio = AudioManager::Instance();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            mixer.Advance(1.0 / 60.0);
        }
    }
    // Counts the pool alone, so the tests can expect 0 here while music or the shot sound still
    // plays.
    int PlayingEffects() {
        return static_cast<int>(std::count_if(audio->m_sources.begin(), audio->m_sources.end(),
                                              [](auto& s) { return s->IsPlaying(); }));
    }
    engine::AudioMixer mixer;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MenuMusicPlaysFromTheStart) {
    EXPECT_TRUE(audio->m_menuMusic->IsPlaying());
    EXPECT_EQ(audio->m_menuMusic->Volume(), 1.0f);
    EXPECT_FALSE(audio->m_gameMusic->IsPlaying());
}

TEST_F(AudioManagerTest, EffectsTakeFreeSourcesKeepTheirVolumeAndAreDroppedWhenAllAreBusy) {
    audio->PlaySound(SoundLibrary::Of(TestWorld()).EXPLOSION, 0.5f);
    EXPECT_EQ(audio->m_sources[0]->Volume(), 0.5f);
    EXPECT_EQ(PlayingEffects(), 1);
    Frames(60);  // the explosion has ended
    // No volume is passed, so the 0.5 set by the first call must survive on source 0, which is
    // free again and taken first.
    audio->PlaySound(SoundLibrary::Of(TestWorld()).GOLD_PICK_UP);
    EXPECT_EQ(audio->m_sources[0]->Volume(), 0.5f) << "the source keeps its last volume";

    // No frame has passed since the pick-up sound began, so source 0 is still busy and the last of
    // these calls already finds no free source.
    for (size_t i = 0; i < audio->m_sources.size(); ++i)
        audio->PlaySound(SoundLibrary::Of(TestWorld()).EXPLOSION);
    ASSERT_EQ(PlayingEffects(), static_cast<int>(audio->m_sources.size()));
    std::vector<engine::AudioClipRef> before;
    for (auto& s : audio->m_sources)
        before.push_back(s->Clip());
    // Source 0 already holds this very clip, so the clip check alone could not show that it was
    // left untouched; the volume of 0.9, not used before, would.
    audio->PlaySound(SoundLibrary::Of(TestWorld()).GOLD_PICK_UP, 0.9f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(audio->m_sources[i]->Clip(), before[i]) << "dropped, nothing changed";
        EXPECT_NE(audio->m_sources[i]->Volume(), 0.9f);
    }
}

TEST_F(AudioManagerTest, ShotSoundRestartsItsOwnSourceAndThePoolCommandsLeaveTheRestAlone) {
    audio->PlayFireSound();
    audio->PlayFireSound();
    EXPECT_TRUE(audio->m_fireSound->IsPlaying());
    audio->PlaySound(SoundLibrary::Of(TestWorld()).EXPLOSION);
    audio->PauseAll();
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_TRUE(audio->m_fireSound->IsPlaying());
    EXPECT_TRUE(audio->m_menuMusic->IsPlaying());
    // Exactly one source resumes: the paused explosion comes back and the idle sources stay idle.
    audio->UnPauseAll();
    EXPECT_EQ(PlayingEffects(), 1);
    audio->StopAll();
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_TRUE(audio->m_menuMusic->IsPlaying());
}

TEST_F(AudioManagerTest, LevelStartCrossFadesToOneOfTheGameTracks) {
    audio->SetGameMusic();
    const auto& tracks = SoundLibrary::Of(TestWorld()).MUSICS;
    // Any track of the list will do, as the test does not fix which one is picked.
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), audio->m_gameMusic->Clip()), tracks.end());
    audio->CrossFadeMenuMusicToGameMusic();
    // Ten frames are a sixth of a second, inside the fade; the 60 after them must be enough to
    // finish it even though it was asked for twice.
    Frames(10);
    float midway = audio->m_gameMusic->Volume();
    audio->CrossFadeMenuMusicToGameMusic();  // ignored while the fade runs
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Frames(60);
    EXPECT_EQ(audio->m_gameMusic->Volume(), 1.0f);
    EXPECT_EQ(audio->m_menuMusic->Volume(), 0.0f);
    EXPECT_TRUE(audio->m_gameMusic->IsPlaying());
    // The faded-out music has to be stopped, not merely turned down to zero.
    EXPECT_FALSE(audio->m_menuMusic->IsPlaying());

    // The menu music is silent now: a second fade that way ends in its first step.
    audio->CrossFadeMenuMusicToGameMusic();
    // Read with no frame in between, so the fade must have ended within the call itself.
    EXPECT_EQ(audio->m_gameMusic->Volume(), 1.0f);
    audio->CrossFadeGameMusicToMenuMusic();
    Frames(60);
    EXPECT_EQ(audio->m_menuMusic->Volume(), 1.0f);
    EXPECT_FALSE(audio->m_gameMusic->IsPlaying());
}

}  // namespace
