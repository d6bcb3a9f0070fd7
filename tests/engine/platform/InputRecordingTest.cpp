/*
 * Records a scripted session to a file, reads it back and plays it into a fresh engine, then
 * compares what a game component saw both times. The script varies the finger position and the
 * time step with every poll, so a lost, repeated or shifted frame changes the list of text
 * entries. The comparison covers the pause and resume callbacks as well as the frames.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FrameDriver.h"
#include "engine/replay/InputRecording.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// Loses the focus at poll 10 and gets it back at poll 25; a finger moves across meanwhile.
class ScriptedPlatform final : public engine::Platform {
  public:
    engine::Status Init() override { return {}; }
    void PollEvents(engine::InputFrame& input, engine::PlatformEvents& events) override {
        input = engine::InputFrame{};
        ++m_poll;
        // The finger moves 0.1 to the right per poll, from x 100.1 at the first to 101.0 at the
        // tenth, while y stays put.
        input.AddTouch(0, {100.0f + 0.1f * static_cast<float>(m_poll), 40.25f},
                       m_poll == 1 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
        // Both flags are assigned on every poll, so each is true for a single poll and false again
        // on the next.
        events.pause = m_poll == 10;
        events.resume = m_poll == 25;
    }
    // Grows with the poll count: 0.0131 after one poll, 0.0140 after ten.
    double FrameDelta() override { return 0.013 + 0.0001 * m_poll; }
    void Present() override {}

  private:
    int m_poll = 0;
};

// What the game saw: each frame's step and finger, and the pauses.
class Witness : public engine::Behaviour {
    ENGINE_COMPONENT(Witness)
  public:
    void Update() override {
        // to_string keeps six decimals, enough to tell apart steps that differ by 0.0001.
        seen.push_back(std::to_string(GetWorld().GetInput().GetTouch(0).position.x) + "@" +
                       std::to_string(GetWorld().GetTime().UnscaledDeltaTime()));
    }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    std::vector<std::string> seen;
};

class InputRecordingTest : public EngineFixture {
  protected:
    // Both the live session and the replay go through here, so they differ only in platform and
    // observer. The list is returned as a copy, which lets the first one outlive the engine it
    // came from.
    std::vector<std::string> Play(engine::Platform& platform, engine::FrameObserver* observer) {
        Witness* witness = nullptr;
        Load([&] { witness = TestWorld().Create("Witness")->AddComponent<Witness>(); });
        engine::FrameDriver driver(Eng(), platform, nullptr, {40});
        driver.SetObserver(observer);
        driver.Run();
        return witness->seen;
    }
};

// A session with a pause in it replays frame for frame: the same steps, the same finger, the
// pause at the same place, and no frame while paused.
TEST_F(InputRecordingTest, ASessionWithAPauseReplaysFrameForFrame) {
    // The process id keeps test processes running at the same time from writing to one file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("splitfire-recording-" + std::to_string(::getpid()));
    ScriptedPlatform live;
    engine::InputRecorder recorder(Eng().GetWorld().GetScreen());
    engine::Status opened = recorder.Open(file, 99, "{}", {"flaky", false});
    ASSERT_TRUE(opened) << opened.Reason();
    std::vector<std::string> played = Play(live, &recorder);

    engine::Result<engine::Recording> recording = engine::Recording::Read(file);
    // Removed before the assertion, so a recording that can't be read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(recording) << recording.Reason();
    EXPECT_EQ(recording->seed, 99u);
    EXPECT_EQ(recording->prefs, "{}");
    EXPECT_EQ(recording->ads.fill, "flaky");
    EXPECT_FALSE(recording->ads.cardsCloseThemselves);
    // The replay needs an engine that carries nothing over from the first session. Calling the
    // pair by hand stays balanced, as googletest tears down the second setup itself.
    TearDown();
    SetUp();
    engine::ReplayPlatform replay(std::move(*recording), Eng().GetWorld().GetScreen());
    std::vector<std::string> replayed = Play(replay, nullptr);
    EXPECT_EQ(replayed, played);
    // Equal lists alone would also pass if neither run had paused.
    EXPECT_EQ(std::count(played.begin(), played.end(), "pause"), 1);
    // The frame limit counts frames, not polls: those made while paused add no entry, so 40
    // updates and two callbacks make 42.
    EXPECT_EQ(played.size(), 40u + 2u) << "40 frames, the pause and the resume";
}

}  // namespace
