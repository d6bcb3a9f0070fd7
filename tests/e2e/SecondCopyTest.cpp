#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

using testing_support::GameProcess;

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecondCopyTest : public testing::Test {
  protected:
    void SetUp() override {
        if (GameProcess::Binary().empty()) GTEST_SKIP() << "SPLITFIRE_BIN is not set";
    }
};

// While one game runs on a data folder, a second one on it says so in one line and exits 2
// without touching the folder; the lock goes with the first game, even when it is killed.
TEST_F(SecondCopyTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    GameProcess first;
    const std::string data = first.Data().string();
    ASSERT_EQ(
        first.Run({"--headless", "--autoplay", "--levels", "1", "--seed", "4", "--data-dir", data}),
        0)
        << first.Log();
    // On the main screen, where it saves nothing until it quits.
    first.Start({"--headless", "--data-dir", data});
    ASSERT_TRUE(first.WaitForLog("Ads: simulated network", std::chrono::seconds(60)))
        << first.Log();
    const std::string saved = FileText(first.Data() / "prefs.json");
    struct stat before {};
    ASSERT_EQ(::stat((first.Data() / "prefs.json").c_str(), &before), 0);
    GameProcess second;
    EXPECT_EQ(second.Run({"--headless", "--frames", "5", "--data-dir", data}), 2);
    EXPECT_EQ(second.LogLines(""),
              std::vector<std::string>{"splitfire: the game is already running on the data "
                                       "folder " +
                                       data})
        << second.Log();
    struct stat after {};
    ASSERT_EQ(::stat((first.Data() / "prefs.json").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the second copy saved nothing over it";
    EXPECT_EQ(FileText(first.Data() / "prefs.json"), saved);
    // A replay that saves nowhere needs no lock.
    std::filesystem::path recording = second.Folder() / "short.rec";
    ASSERT_EQ(second.Run({"--headless", "--frames", "5", "--data-dir", second.Data().string(),
                          "--record", recording.string()}),
              0)
        << second.Log();
    EXPECT_EQ(second.Run({"--replay", recording.string()}), 0) << second.Log();

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    EXPECT_EQ(second.Run({"--headless", "--frames", "5", "--data-dir", data}), 0) << second.Log();
}

}  // namespace
