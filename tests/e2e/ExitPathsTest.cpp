#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"
#include "support/GameProcess.h"

namespace {

using testing_support::GameProcess;

class ExitPathsTest : public testing::Test {
  protected:
    void SetUp() override {
        if (GameProcess::Binary().empty()) GTEST_SKIP() << "SPLITFIRE_BIN is not set";
    }
    std::vector<std::string> Headless(GameProcess& game, std::vector<std::string> more) {
        std::vector<std::string> args{"--headless", "--seed", "3", "--data-dir",
                                      game.Data().string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

// Every way a headless game ends saves the profile and exits 0: the frame budget, the bot's
// level count, SIGINT, SIGTERM and SIGHUP while the bot plays.
TEST_F(ExitPathsTest, EveryWayOutSavesTheProfile) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int signal;  // sent once the game has played a while; 0: none
    };
    const Case cases[] = {
        {"--frames", {"--frames", "30"}, 0}, {"--levels", {"--autoplay", "--levels", "2"}, 0},
        {"SIGINT", {"--autoplay"}, SIGINT},  {"SIGTERM", {"--autoplay"}, SIGTERM},
        {"SIGHUP", {"--autoplay"}, SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProcess game;
        game.Start(Headless(game, c.args));
        if (c.signal) {
            // While the bot plays: once its first level has started, since a slow start (a
            // sanitizer build on a busy machine) may not have installed its handlers yet.
            for (int i = 0; i < 600 && game.LogLines("info: Starting level").empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            game.Signal(c.signal);
        }
        EXPECT_EQ(game.Wait(), 0) << game.Log();
        EXPECT_TRUE(game.SavedProfile()) << game.Log();
        EXPECT_TRUE(game.LogLines("error:").empty()) << game.Log();
    }
}

// A FIFO where the save should be is put aside as an unreadable file, without waiting on it; the
// game plays on, and a quit signal still ends it through the quit path within a second.
TEST_F(ExitPathsTest, AFifoWhereTheSaveShouldBeIsPutAsideAndASignalStillQuits) {
    GameProcess game;
    std::filesystem::create_directories(game.Data());
    ASSERT_EQ(::mkfifo((game.Data() / "prefs.json").c_str(), 0600), 0);
    game.Start(Headless(game, {"--autoplay"}));
    // In play, past its start (which takes seconds in a sanitizer build on a loaded machine).
    ASSERT_TRUE(game.WaitForLog("Saved preferences (save ", std::chrono::seconds(60)))
        << game.Log();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.WaitAtMost(std::chrono::seconds(1)), 0) << game.Log();
    EXPECT_TRUE(game.SavedProfile()) << game.Log();
    std::vector<std::string> warnings = game.LogLines("warning: Preferences file");
    ASSERT_EQ(warnings.size(), 1u) << game.Log();
    EXPECT_NE(warnings[0].find("(not a regular file (a FIFO)); moved aside to"), std::string::npos)
        << warnings[0];
}

// A log that can no longer be written (piped into a program that has quit) is dropped: the game
// neither dies of SIGPIPE nor stops, and still saves at its end.
TEST_F(ExitPathsTest, AClosedOutputNeverEndsTheGame) {
    GameProcess game;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);  // no reader: every write fails with EPIPE (or SIGPIPE)
    game.Start(Headless(game, {"--autoplay", "--levels", "1"}), pipeEnds[1]);
    ::close(pipeEnds[1]);
    EXPECT_EQ(game.Wait(), 0) << "128 + N: ended by signal N";
    std::optional<core::Player> saved = game.SavedProfile();
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->Level() + saved->Gold(), 1) << "a level was played and saved";
}

// The hand-edited save that used to abort the quit path (exit 134) and every start after it.
TEST_F(ExitPathsTest, ASaveWithAFloatTooLargeStartsWarnsAndSavesWhatReadsBack) {
    GameProcess game;
    std::filesystem::create_directories(game.Data());
    {
        engine::PreferenceStore store(game.Data() / "prefs.json");
        store.SetString("Player", engine::Base64::Encode(R"({"BulletPower": 3.5e39, "Gold": 40})"));
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(game.Run(Headless(game, {"--autoplay", "--levels", "1"})), 0) << game.Log();
    EXPECT_EQ(game.LogLines("warning: Saved profile: \"BulletPower\"").size(), 1u) << game.Log();
    std::optional<core::Player> saved = game.SavedProfile();
    ASSERT_TRUE(saved) << game.Log();
    EXPECT_EQ(saved->BulletPower(), 1.0f);
    EXPECT_GE(saved->Gold(), 40);
    EXPECT_EQ(game.Run(Headless(game, {"--frames", "5"})), 0) << "and it starts again";
}

// A save that cannot be written says why in one line and the exit status tells the caller.
TEST_F(ExitPathsTest, AFailedSaveLogsOneErrorAndExitsNonZero) {
    GameProcess game;
    // The data folder is a file: nothing can be saved there, even as root.
    std::ofstream(game.Data()) << "not a folder";
    EXPECT_EQ(game.Run(Headless(game, {"--frames", "10"})), 1) << game.Log();
    std::vector<std::string> errors = game.LogLines("error:");
    ASSERT_EQ(errors.size(), 1u) << game.Log();
    EXPECT_NE(errors[0].find("Could not save preferences to"), std::string::npos) << errors[0];
}

}  // namespace
