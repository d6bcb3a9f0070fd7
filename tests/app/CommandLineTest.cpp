#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game binary that ctest names, returning its exit status and what it printed.
struct Outcome {
    int status = -1;
    std::string out;
};

Outcome Game(const std::string& args) {
    Outcome run;
    const char* bin = std::getenv("SPLITFIRE_BIN");
    if (!bin) return run;
    const std::string command = std::string("'") + bin + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("SPLITFIRE_BIN"))
            GTEST_SKIP() << "SPLITFIRE_BIN is not set (run by ctest)";
    }
};

TEST_F(CommandLine, PrintPricesWritesOneRowAnIndexAndRejectsABadRange) {
    Outcome all = Game("--print-prices 0-999");
    ASSERT_EQ(all.status, 0);
    std::vector<std::string> rows = Lines(all.out);
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows[10], "10\t29\t33\t307");
    EXPECT_EQ(rows[999], "999\t2147483647\t2147483647\t2147483647");
    for (const char* bad : {"5-1000", "9-3", "-1-4", "abc"}) {
        Outcome r = Game(std::string("--print-prices ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("--print-prices wants A-B"), std::string::npos) << r.out;
    }
}

TEST_F(CommandLine, BalanceReportWritesTheLevelsAndTheirPicture) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("splitfire-balance-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    Outcome r = Game("--balance-report '" + dir.string() + "' --levels 2 --seed 4");
    std::ifstream csv(dir / "levels.csv");
    std::stringstream text;
    text << csv.rdbuf();
    std::vector<std::string> rows = Lines(text.str());
    ASSERT_EQ(rows.size(), 3u) << r.out;
    EXPECT_EQ(rows[0], "level,won,time_to_win,gold_earned,gold_spent,fire_speed,power,multiplier");
    EXPECT_EQ(rows[1].rfind("0,", 0), 0u) << "a fresh profile starts at level 0: " << rows[1];
    if (r.status == 0) {
        EXPECT_GT(std::filesystem::file_size(dir / "balance.png"), 10000u);
    } else {
        // Without matplotlib the table is still there, and the game says why the picture is not.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("balance.png was not drawn"), std::string::npos) << r.out;
    }
    Outcome again = Game("--balance-report '" + dir.string() + "' --levels 2 --seed 4");
    std::ifstream csv2(dir / "levels.csv");
    std::stringstream text2;
    text2 << csv2.rdbuf();
    EXPECT_EQ(text2.str(), text.str()) << "a fresh profile and the same seed give the same report";
    std::filesystem::remove_all(dir);
}

}  // namespace
