#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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

// A replay's profile is whatever its file says, so it saves only into an empty or new folder:
// one that holds a save, or anything else, is refused in one line and left as it was.
TEST_F(RecordReplayTest, AReplayNeverWritesOverASave) {
    GameProcess game;
    std::filesystem::path recording = game.Folder() / "session.rec";
    ASSERT_EQ(game.Run({"--headless", "--frames", "30", "--seed", "8", "--data-dir",
                        game.Data().string(), "--record", recording.string()}),
              0)
        << game.Log();
    const std::string save = ReadFile(game.Data() / "prefs.json");
    std::filesystem::path other = game.Folder() / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "notes.txt") << "mine";
    struct Case {
        std::filesystem::path folder;
        const char* why;
    };
    for (const Case& c : {Case{game.Data(), "holds a saved game"}, Case{other, "is not empty"}}) {
        EXPECT_EQ(game.Run({"--replay", recording.string(), "--data-dir", c.folder.string()}), 2);
        EXPECT_EQ(game.LogLines(""),
                  std::vector<std::string>{"splitfire: --replay saves only into an empty or new "
                                           "folder; " +
                                           c.folder.string() + " " + c.why});
    }
    EXPECT_EQ(ReadFile(game.Data() / "prefs.json"), save);
    EXPECT_EQ(ReadFile(other / "notes.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(other / "prefs.json.lock"));
    std::filesystem::remove(other / "notes.txt");
    EXPECT_EQ(game.Run({"--replay", recording.string(), "--data-dir", other.string()}), 0)
        << game.Log();
    EXPECT_TRUE(std::filesystem::exists(other / "prefs.json")) << "an empty folder takes it";
}

// A recording is read a line at a time: a long one costs no more memory than a short one, one
// past the largest size is refused at once, and a FIFO is not waited on.
TEST_F(RecordReplayTest, ARecordingIsReadWithBoundedMemoryAndALimitOnItsSize) {
    GameProcess game;
    std::filesystem::path good = game.Folder() / "good.rec";
    ASSERT_EQ(game.Run({"--headless", "--frames", "2", "--seed", "2", "--data-dir",
                        game.Data().string(), "--record", good.string()}),
              0);
    const std::string text = ReadFile(good);
    const std::string header = text.substr(0, text.find("\nf ") + 1);
    const std::string frame =
        text.substr(header.size(), text.find('\n', header.size()) + 1 - header.size());
    // Cut short (no end line), so that it is refused once all of it has been read.
    std::filesystem::path small = game.Folder() / "small.rec";
    std::ofstream(small, std::ios::binary) << header << frame;
    EXPECT_EQ(game.Run({"--replay", small.string()}), 2);
    const long smallPeak = game.PeakKilobytes();
    std::filesystem::path large = game.Folder() / "large.rec";
    {
        std::ofstream out(large, std::ios::binary);
        out << header;
        std::string block;
        for (int i = 0; i < 10000; ++i)
            block += frame;
        while (static_cast<size_t>(out.tellp()) < (64u << 20))
            out << block;
    }
    EXPECT_EQ(game.Run({"--replay", large.string()}), 2);
    EXPECT_NE(game.Log().find("is truncated after"), std::string::npos) << game.Log();
    EXPECT_LT(game.PeakKilobytes() - smallPeak, 8 * 1024)
        << "64 MiB of frames read with " << game.PeakKilobytes() << " KiB against " << smallPeak;
    std::filesystem::remove(large);

    std::filesystem::path huge = game.Folder() / "huge.rec";
    std::ofstream(huge, std::ios::binary) << header << frame;
    std::filesystem::resize_file(huge, (512ull << 20) + 1);  // sparse: no disk used
    EXPECT_EQ(game.Run({"--replay", huge.string()}), 2);
    EXPECT_EQ(game.LogLines(""),
              std::vector<std::string>{"splitfire: the recording " + huge.string() +
                                       " is larger than 512 MiB; no session "
                                       "is that long"});
    std::filesystem::path fifo = game.Folder() / "fifo.rec";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(game.Run({"--replay", fifo.string()}), 2);
    EXPECT_EQ(game.LogLines(""),
              std::vector<std::string>{"splitfire: cannot read the recording " + fifo.string() +
                                       ": not a regular file (a FIFO)"});
}

// --record never goes onto a file the game writes itself: the save (or a link to it), the
// copies kept beside it, the lock.
TEST_F(RecordReplayTest, ARecordingOntoTheGamesOwnFilesIsRefused) {
    GameProcess game;
    ASSERT_EQ(game.Run({"--headless", "--frames", "5", "--data-dir", game.Data().string()}), 0);
    const std::string save = ReadFile(game.Data() / "prefs.json");
    std::filesystem::create_hard_link(game.Data() / "prefs.json", game.Folder() / "linked");
    const std::filesystem::path targets[] = {
        game.Data() / "prefs.json", game.Data() / "." / "prefs.json",
        game.Data() / "prefs.json.unreadable-20261224T000000Z", game.Data() / "prefs.json.lock",
        game.Folder() / "linked"};
    for (const std::filesystem::path& target : targets) {
        SCOPED_TRACE(target.string());
        EXPECT_EQ(game.Run({"--headless", "--frames", "5", "--data-dir", game.Data().string(),
                            "--record", target.string()}),
                  2);
        std::vector<std::string> lines = game.LogLines("");
        ASSERT_EQ(lines.size(), 1u) << game.Log();
        EXPECT_TRUE(lines[0].starts_with("splitfire: --record " + target.string() + ": the game "))
            << lines[0];
    }
    EXPECT_EQ(ReadFile(game.Data() / "prefs.json"), save);
}

// A recording the disk would not take (here a file-size limit) is lost work: the game goes on,
// saves, and ends with status 1, as a failed save does.
TEST_F(RecordReplayTest, ARecordingThatCouldNotBeWrittenEndsWithStatusOne) {
    GameProcess game;
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 32 * 1024;  // the save and the log fit; three thousand frame lines do not
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    game.Start({"--headless", "--frames", "3000", "--seed", "6", "--data-dir", game.Data().string(),
                "--record", (game.Folder() / "big.rec").string()});
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(game.Wait(), 1) << game.Log();
    std::vector<std::string> errors = game.LogLines("error:");
    ASSERT_EQ(errors.size(), 1u) << game.Log();
    EXPECT_TRUE(errors[0].starts_with("error: Could not write the recording ")) << errors[0];
    EXPECT_TRUE(game.SavedProfile()) << game.Log();
}

}  // namespace
