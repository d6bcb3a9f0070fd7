/*
 * Measures the game's difficulty by playing it many times in child processes and gathering the
 * results. RunBalanceReport builds the whole list of runs, starts this same program for each with
 * --balance-run, and waits for them in the order they started. Each child is expected to leave its
 * rows in its own levels.csv, in the format WriteBalanceRun writes, and the parent joins these
 * files before a Python script draws the picture. Parent and children share nothing but the
 * arguments, the folders and the exit status.
 */
#include "app/BalanceReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves this declaration to the program; passing it on gives each run the parent's
// environment.
extern char** environ;

namespace app {

namespace {

// A path as one single-quoted shell word.
std::string Quoted(const std::filesystem::path& path) {
    // Nothing is special to the shell inside single quotes except the quote itself, which has to
    // close the word, add an escaped quote and open it again: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Six significant digits hide the float's rounding: 0.8f gives "0.8" and 1.0f gives "1". The same
// text serves as the child's argument, in the folder name and in the CSV, so the three agree.
std::string SkillText(float skill) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(skill));
    return text;
}

// One child process: what it plays, where it writes, and the process id that Start fills in and
// Finished waits for.
struct Run {
    float skill;
    uint64_t seed;
    std::filesystem::path dir;
    pid_t pid = -1;
};

// Starts one run: this program again, headless, playing the levels into the run's own folder.
engine::Status Start(Run& run, const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(run.dir, ec);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return engine::Fail("cannot find the game's own program to run the levels");
    std::vector<std::string> args = {exe,
                                     "--balance-run",
                                     (run.dir / "levels.csv").string(),
                                     "--data-dir",
                                     (run.dir / "profile").string(),
                                     "--levels",
                                     std::to_string(options.levels > 0 ? options.levels : 100),
                                     "--seed",
                                     std::to_string(run.seed),
                                     "--bot-skill",
                                     SkillText(run.skill),
                                     "--ads",
                                     options.ads};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must not change or go away before the
    // spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    // The run's own log beside its levels, so a failed run can be read.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (run.dir / "run.log").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the opening of descriptor 1: done first, it would send the errors to the
    // parent's own output instead of the log.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // Returns an error number instead of setting errno, so anything but 0 means that no run began.
    const int failed = posix_spawn(&run.pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) return engine::Fail("cannot start a run of the levels");
    return {};
}

// Blocks until this run ends. Only a normal exit with status 0 counts as success; a run killed by
// a signal fails the first test.
bool Finished(Run& run) {
    int status = 0;
    if (waitpid(run.pid, &status, 0) != run.pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The names stand in the order of the values WriteBalanceRun prints, 16 of each, so a new column
// has to go into both at the same place.
const char* const kBalanceColumns =
    "skill,seed,level,won,second_chance,time_to_win,gold_earned,gold_spent,spent_fire_speed,"
    "spent_power,spent_multiplier,spent_cannons,spent_backgrounds,fire_speed,power,multiplier";

engine::Status WriteBalanceRun(const std::filesystem::path& file, float skill, uint64_t seed,
                               const std::vector<bot::AutoPlayer::LevelRecord>& levels) {
    std::ofstream out(file);
    if (!out) return engine::Fail("cannot write " + file.string());
    out << kBalanceColumns << "\n";
    for (const auto& r : levels) {
        char line[400];
        // A lost level has no time to win: the column stays empty.
        char seconds[32] = "";
        if (r.won) std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
        const bot::Shopper::Spending& s = r.spentOn;
        std::snprintf(line, sizeof line,
                      "%s,%llu,%d,%d,%d,%s,%d,%lld,%lld,%lld,%lld,%lld,%lld,%d,%.7g,%.7g\n",
                      SkillText(skill).c_str(), static_cast<unsigned long long>(seed), r.level,
                      r.won ? 1 : 0, r.secondChance ? 1 : 0, seconds, r.goldEarned, r.goldSpent,
                      s.fireSpeed, s.power, s.multiplier, s.cannons, s.backgrounds, r.fireSpeed,
                      static_cast<double>(r.power), static_cast<double>(r.multiplier));
        out << line;
    }
    // Written text may wait in the buffer, so an error such as a full disk may show only here.
    if (!out.flush()) return engine::Fail("cannot write " + file.string());
    return {};
}

int RunBalanceReport(const Options& options) {
    const std::filesystem::path dir = options.balanceReport;
    std::error_code ec;
    std::filesystem::create_directories(dir / "runs", ec);
    if (ec) {
        std::fprintf(stderr, "splitfire: cannot make the report folder %s\n", dir.c_str());
        return 2;
    }
    std::vector<float> skills = options.skills;
    // An explicit --bot-skill replaces the list with a single skill.
    if (options.botSkillGiven) skills = {options.botSkill};
    // A perfect player alone says little: the default plays two weaker ones beside it.
    if (skills.empty()) skills = {0.5f, 0.8f, 1.0f};
    // Tests whether a seed was given, not its value, so --seed 0 does start at 0.
    const uint64_t firstSeed = options.seed ? *options.seed : 1;
    std::vector<Run> runs;
    for (float skill : skills)
        for (int i = 0; i < options.seeds; ++i) {
            // With first seed 7 and three seeds, each skill plays seeds 7, 8 and 9. Sharing the
            // seeds lets the skills be compared on equal terms.
            const uint64_t seed = firstSeed + static_cast<uint64_t>(i);
            runs.push_back(
                {skill, seed,
                 dir / "runs" / ("skill-" + SkillText(skill) + "-seed-" + std::to_string(seed))});
        }

    // A few at a time: the machine is shared, and each run is one busy thread.
    const size_t parallel =
        std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, std::size_t{4});
    // A failed run is remembered while the others go on, so their levels still reach the CSV.
    bool failed = false;
    size_t next = 0, done = 0;
    // Indices into `runs`, oldest first.
    std::vector<size_t> running;
    while (done < runs.size()) {
        while (running.size() < parallel && next < runs.size()) {
            if (engine::Status started = Start(runs[next], options); !started) {
                std::fprintf(stderr, "splitfire: %s\n", started.Reason().c_str());
                return 1;
            }
            running.push_back(next++);
        }
        // Waits for the oldest run even when a later one has ended already; the later one's status
        // is collected at its turn.
        const size_t first = running.front();
        running.erase(running.begin());
        if (!Finished(runs[first])) {
            std::fprintf(stderr, "splitfire: the run at skill %s, seed %llu failed; see %s\n",
                         SkillText(runs[first].skill).c_str(),
                         static_cast<unsigned long long>(runs[first].seed),
                         (runs[first].dir / "run.log").c_str());
            failed = true;
        }
        ++done;
    }

    // Joined in the order of the list, by skill and then seed, so the order of the rows does not
    // depend on which run ended first.
    const std::filesystem::path csv = dir / "levels.csv";
    {
        std::ofstream out(csv);
        out << kBalanceColumns << "\n";
        for (const Run& run : runs) {
            std::ifstream in(run.dir / "levels.csv");
            std::string line;
            // Dropped because the joined file has its own header. A run that left no file adds no
            // rows.
            std::getline(in, line);  // its header
            while (std::getline(in, line))
                out << line << "\n";
        }
        if (!out.flush()) {
            std::fprintf(stderr, "splitfire: cannot write %s\n", csv.c_str());
            return 1;
        }
    }
    // Checked after the CSV is written, so the rows that were gathered are kept, but no picture is
    // drawn from an incomplete set.
    if (failed) return 1;
    const std::filesystem::path script =
        std::filesystem::path(SPLITFIRE_TOOLS_DIR) / "balance_plot.py";
    // Debian's own interpreter first: python3-matplotlib installs for it, and a python3 earlier
    // on the PATH (a virtual environment, pyenv) may not have it.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The command goes through a shell, so the paths are quoted; the interpreter is one of two
    // fixed words and needs no quotes.
    const std::string command =
        python + " " + Quoted(script) + " " + Quoted(csv) + " " + Quoted(dir / "balance.png");
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr,
                     "splitfire: balance.png was not drawn (%s failed; it needs python3 with "
                     "matplotlib: scripts/setup-deps.sh installs them); %s is written\n",
                     script.c_str(), csv.c_str());
        return 1;
    }
    std::printf("splitfire: balance report in %s\n", dir.c_str());
    return 0;
}

}  // namespace app
