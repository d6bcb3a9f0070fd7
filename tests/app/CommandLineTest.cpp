/*
 * Runs the game binary as a child process and judges its command line by exit status, printed text
 * and the files it leaves. Game() starts the child through the shell and waits for its end, and
 * Lines() cuts output into rows. Refused arguments are expected to give status 2. The binary's
 * path comes from the environment, and without it the tests are skipped.
 */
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
    // Stays -1 when the binary is not named or cannot be piped; a child ended by a signal gives -1
    // too.
    int status = -1;
    std::string out;
};

Outcome Game(const std::string& args) {
    Outcome run;
    const char* bin = std::getenv("SPLITFIRE_BIN");
    if (!bin) return run;
    // The path is quoted here but `args` goes to the shell as it is, so callers quote paths inside
    // it. Errors join the normal output, where the tests look for them.
    const std::string command = std::string("'") + bin + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    // Read to the end before pclose, so the child can write everything before its pipe closes.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A final newline adds no empty row, so the size is the number of lines printed.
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
    // 2147483647 is the largest 32-bit int: prices stop there instead of wrapping.
    EXPECT_EQ(rows[999], "999\t2147483647\t2147483647\t2147483647");
    // Past the last index, reversed, negative, and not a number.
    for (const char* bad : {"5-1000", "9-3", "-1-4", "abc"}) {
        Outcome r = Game(std::string("--print-prices ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("--print-prices wants A-B"), std::string::npos) << r.out;
    }
}

// The report plays each skill asked with each seed, in runs of their own, and gathers their
// levels into one table (and, with matplotlib, one picture); the same seeds give the same table.
TEST_F(CommandLine, BalanceReportPlaysEverySkillAndSeedIntoOneTable) {
    // The process id keeps test runs at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("splitfire-balance-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string args =
        "--balance-report '" + dir.string() + "' --levels 2 --seed 4 --seeds 2 --skills 0.5,1";
    // Opens the file anew on each call, since every report writes it again.
    auto table = [&] {
        std::ifstream csv(dir / "levels.csv");
        std::stringstream text;
        text << csv.rdbuf();
        return text.str();
    };
    Outcome r = Game(args);
    const std::string first = table();
    std::vector<std::string> rows = Lines(first);
    // The header and 2 skills x 2 seeds x 2 levels, nine rows. Levels vary fastest, then seeds,
    // then skills, so rows 1, 3 and 7 each begin a new run.
    ASSERT_EQ(rows.size(), 1u + 2 * 2 * 2) << r.out;
    EXPECT_EQ(rows[0],
              "skill,seed,level,won,second_chance,time_to_win,gold_earned,gold_spent,"
              "spent_fire_speed,spent_power,spent_multiplier,spent_cannons,spent_backgrounds,"
              "fire_speed,power,multiplier");
    EXPECT_EQ(rows[1].rfind("0.5,4,0,", 0), 0u) << "a fresh profile starts at level 0: " << rows[1];
    EXPECT_EQ(rows[3].rfind("0.5,5,0,", 0), 0u) << rows[3];
    EXPECT_EQ(rows[7].rfind("1,5,", 0), 0u) << rows[7];
    if (r.status == 0) {
        EXPECT_GT(std::filesystem::file_size(dir / "balance.png"), 10000u);
    } else {
        // Without matplotlib the table is still there, and the game says why the picture is not.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("balance.png was not drawn"), std::string::npos) << r.out;
    }
    Game(args);
    EXPECT_EQ(table(), first) << "fresh profiles and the same seeds give the same report";

    // One skill and seed, given directly.
    Game("--balance-report '" + dir.string() + "' --levels 1 --seed 3 --bot-skill 0.8");
    // Two rows, not eleven: a report replaces the table in its directory.
    rows = Lines(table());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("0.8,3,0,", 0), 0u) << rows[1];
    std::filesystem::remove_all(dir);

    // A skill of 2, no seeds at all, and the skill given in two ways at once.
    for (const char* bad : {"--skills 2", "--seeds 0", "--skills 0.5 --bot-skill 1"}) {
        Outcome refused = Game("--balance-report '" + dir.string() + "' " + bad);
        EXPECT_EQ(refused.status, 2) << bad;
    }
    EXPECT_EQ(Game("--skills 0.5").status, 2) << "--skills needs --balance-report";
    EXPECT_EQ(Game("--bot-skill 0.5 --headless --frames 1").status, 2) << "--bot-skill needs a bot";
}

}  // namespace
