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

// `before` goes ahead of the binary in the shell's command (a cd, an env with its settings).
Outcome Game(const std::string& args, const std::string& before = "") {
    Outcome run;
    const char* bin = std::getenv("SPLITFIRE_BIN");
    if (!bin) return run;
    const std::filesystem::path binary = std::filesystem::absolute(bin);
    const std::string command = before + "'" + binary.string() + "' " + args + " 2>&1";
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

// A bad value is refused with one short line that names the flag, the value and the range, and
// status 2: numbers past their range are not clamped, NaN and infinity are no numbers, an empty
// path is no path, and a headless run has no picture for --screenshot.
TEST_F(CommandLine, BadValuesAreRefusedWithOneShortLine) {
    struct Case {
        const char* args;
        const char* line;
    };
    const Case cases[] = {
        {"--autoplay --bot-skill nan", "splitfire: --bot-skill nan: must be 0 to 1"},
        {"--autoplay --bot-skill -inf", "splitfire: --bot-skill -inf: must be 0 to 1"},
        {"--autoplay --bot-skill 1.01", "splitfire: --bot-skill 1.01: must be 0 to 1"},
        {"--frames 99999999999999999999",
         "splitfire: --frames 99999999999999999999: must be 0 to 9223372036854775807"},
        {"--seed 18446744073709551616",
         "splitfire: --seed 18446744073709551616: must be 0 to 18446744073709551615"},
        {"--seed -1", "splitfire: --seed -1: must be 0 to 18446744073709551615"},
        {"--width 0", "splitfire: --width 0: must be 1 to 16384"},
        {"--height 1e308", "splitfire: --height 1e308: must be 1 to 16384"},
        {"--width 1797693134862315708145274237317043567980",
         "splitfire: --width 179769313486231570814...: must be 1 to 16384"},
        {"--autoplay --levels 0", "splitfire: --levels 0: must be 1 to 2147483647"},
        {"--data-dir ''", "splitfire: --data-dir: an empty value is no path (see --help)"},
        {"--headless --frames 1 --record ''",
         "splitfire: --record: an empty value is no path (see --help)"},
        {"--replay ''", "splitfire: --replay: an empty value is no path (see --help)"},
        {"--screenshot ''", "splitfire: --screenshot: an empty value is no path (see --help)"},
        {"--headless --screenshot shot.png",
         "splitfire: --screenshot needs a window; --headless runs draw nothing"},
        {"--balance-report /tmp/r --skills 0.5,nan", "splitfire: --skills nan: must be 0 to 1"},
        {"--balance-report /tmp/r --seeds 0", "splitfire: --seeds 0: must be 1 to 1000"},
        {"--balance-report /tmp/r --screenshot shot.png",
         "splitfire: --screenshot needs a window; --balance-report runs draw nothing"},
    };
    for (const Case& c : cases) {
        Outcome r = Game(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(Lines(r.out), std::vector<std::string>{c.line}) << c.args;
    }
    Outcome largest = Game("--seed 18446744073709551615 --print-levels 0-0");
    EXPECT_EQ(largest.status, 0) << largest.out;
}

// The data folder comes from the environment only when it names one: an empty
// SPLITFIRE_DATA_DIR that is set, or no HOME to put the save under, is refused rather than
// saving in some other folder; a replay without --data-dir saves nothing and needs none.
TEST_F(CommandLine, AnEnvironmentWithNoDataFolderIsRefused) {
    struct Case {
        const char* env;
        const char* line;
    };
    const Case cases[] = {
        {"SPLITFIRE_DATA_DIR=",
         "splitfire: SPLITFIRE_DATA_DIR is set but empty; name a folder "
         "or unset it"},
        {"-u SPLITFIRE_DATA_DIR -u XDG_DATA_HOME -u HOME",
         "splitfire: no folder for the saved game: HOME is not set; set HOME, XDG_DATA_HOME or "
         "SPLITFIRE_DATA_DIR, or pass --data-dir"},
    };
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("splitfire-cwd-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    for (const Case& c : cases) {
        Outcome r = Game("--headless --frames 1",
                         std::string("cd '") + empty.string() + "' && env " + c.env + " ");
        EXPECT_EQ(r.status, 2) << c.env;
        EXPECT_EQ(Lines(r.out), std::vector<std::string>{c.line}) << c.env;
    }
    EXPECT_TRUE(std::filesystem::is_empty(empty)) << "nothing saved where the game started";
    std::filesystem::remove_all(empty);
}

// The report plays each skill asked with each seed, in runs of their own, and gathers their
// levels into one table (and, with matplotlib, one picture); the same seeds give the same table.
TEST_F(CommandLine, BalanceReportPlaysEverySkillAndSeedIntoOneTable) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("splitfire-balance-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::string args =
        "--balance-report '" + dir.string() + "' --levels 2 --seed 4 --seeds 2 --skills 0.5,1";
    auto table = [&] {
        std::ifstream csv(dir / "levels.csv");
        std::stringstream text;
        text << csv.rdbuf();
        return text.str();
    };
    Outcome r = Game(args);
    const std::string first = table();
    std::vector<std::string> rows = Lines(first);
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
    rows = Lines(table());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("0.8,3,0,", 0), 0u) << rows[1];
    std::filesystem::remove_all(dir);

    for (const char* bad : {"--skills 2", "--seeds 0", "--skills 0.5 --bot-skill 1"}) {
        Outcome refused = Game("--balance-report '" + dir.string() + "' " + bad);
        EXPECT_EQ(refused.status, 2) << bad;
    }
    EXPECT_EQ(Game("--skills 0.5").status, 2) << "--skills needs --balance-report";
    EXPECT_EQ(Game("--bot-skill 0.5 --headless --frames 1").status, 2) << "--bot-skill needs a bot";
}

}  // namespace
