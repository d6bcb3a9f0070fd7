#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

using testing_support::GameProcess;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own lines: the bot's report and the writer thread's notes (which land at no fixed
// place between the others) are not part of the game.
std::vector<std::string> GameLines(const GameProcess& game) {
    std::vector<std::string> lines;
    for (const std::string& line : game.LogLines(""))
        if (line.find("Autoplay") == std::string::npos &&
            line.find("Saved preferences") == std::string::npos)
            lines.push_back(line);
    return lines;
}

// Replays `recording` headless into `replayed` and expects the game `played` saved and logged.
void ExpectReplaysAsPlayed(const std::filesystem::path& recording, const GameProcess& played,
                           GameProcess& replayed) {
    ASSERT_EQ(
        replayed.Run({"--replay", recording.string(), "--data-dir", replayed.Data().string()}), 0)
        << replayed.Log();
    ASSERT_TRUE(played.SavedProfile());
    EXPECT_EQ(replayed.SavedProfile(), played.SavedProfile());
    EXPECT_EQ(GameLines(replayed), GameLines(played));
}

class RecordReplayTest : public testing::Test {
  protected:
    void SetUp() override {
        if (GameProcess::Binary().empty()) GTEST_SKIP() << "SPLITFIRE_BIN is not set";
    }
};

// A bot session, recorded, replays headless into the same game: the same profile, the same log.
TEST_F(RecordReplayTest, ABotSessionReplaysIntoTheSameProfileAndLog) {
    GameProcess played;
    std::filesystem::path recording = played.Folder() / "session.rec";
    ASSERT_EQ(played.Run({"--headless", "--autoplay", "--levels", "3", "--seed", "17", "--data-dir",
                          played.Data().string(), "--record", recording.string()}),
              0)
        << played.Log();
    // A second session starts from the first one's save, and the recording carries it.
    ASSERT_EQ(played.Run({"--headless", "--autoplay", "--levels", "2", "--data-dir",
                          played.Data().string(), "--record", recording.string()}),
              0)
        << played.Log();
    GameProcess replayed;
    ASSERT_NO_FATAL_FAILURE(ExpectReplaysAsPlayed(recording, played, replayed));
    EXPECT_GE(played.SavedProfile()->Level(), 4);

    GameProcess memoryOnly;
    EXPECT_EQ(memoryOnly.Run({"--replay", recording.string()}), 0);
    EXPECT_FALSE(std::filesystem::exists(memoryOnly.Data())) << "no --data-dir: nothing saved";
}

// The ad network is part of the session: a recording made with loads failing replays with them
// failing, with no flag to repeat, and a replay cannot be given another network.
TEST_F(RecordReplayTest, ARecordingCarriesItsAdNetwork) {
    GameProcess played;
    std::filesystem::path recording = played.Folder() / "flaky.rec";
    ASSERT_EQ(
        played.Run({"--headless", "--autoplay", "--levels", "3", "--seed", "23", "--ads", "flaky",
                    "--data-dir", played.Data().string(), "--record", recording.string()}),
        0)
        << played.Log();
    GameProcess replayed;
    ASSERT_NO_FATAL_FAILURE(ExpectReplaysAsPlayed(recording, played, replayed));
    EXPECT_NE(replayed.Log().find("simulated network (flaky)"), std::string::npos)
        << replayed.Log();

    EXPECT_EQ(replayed.Run({"--replay", recording.string(), "--ads", "fill"}), 2);
}

// A recording that does not fit this build gets one line that says why, and status 2.
TEST_F(RecordReplayTest, ARecordingThatDoesNotFitIsRefusedWithAClearError) {
    GameProcess game;
    std::filesystem::path good = game.Folder() / "good.rec";
    ASSERT_EQ(game.Run({"--headless", "--frames", "40", "--seed", "2", "--data-dir",
                        game.Data().string(), "--record", good.string()}),
              0);
    const std::string text = ReadFile(good);
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        size_t at = t.find(from);
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string content;
        const char* message;  // a part of the one line
    };
    size_t lastFrame = text.rfind("\nf ");
    const Case cases[] = {
        {"another format", replace("splitfire-recording 2", "splitfire-recording 9"),
         "has format 9; this build reads format 2"},
        {"other rules", replace("rules 1", "rules 7"), "was made with game rules 7"},
        {"truncated", text.substr(0, lastFrame + 10), "is truncated after"},
        {"edited", replace("seed 2", "seed 3"), "was changed after it was recorded"},
        {"a broken frame", replace("\nf ", "\nf x"), "line 6: not a frame"},
        {"not a recording", "hello\n", "is not a Splitfire recording"},
        {"empty", "", "is not a Splitfire recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::path bad = game.Folder() / "bad.rec";
        std::ofstream(bad, std::ios::binary) << c.content;
        EXPECT_EQ(game.Run({"--replay", bad.string()}), 2);
        std::vector<std::string> lines = game.LogLines("");
        ASSERT_EQ(lines.size(), 1u) << game.Log();
        EXPECT_TRUE(lines[0].starts_with("splitfire: the recording ")) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
    EXPECT_EQ(game.Run({"--replay", (game.Folder() / "missing.rec").string()}), 2);
    EXPECT_NE(game.Log().find("cannot read the recording"), std::string::npos) << game.Log();
}

}  // namespace
