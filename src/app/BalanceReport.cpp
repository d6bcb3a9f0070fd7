#include "app/BalanceReport.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace app {

namespace {

// A path as one single-quoted shell word.
std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (char c : path.string()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

bool WriteBalanceReport(const std::filesystem::path& dir,
                        const std::vector<bot::AutoPlayer::LevelRecord>& levels,
                        std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path csv = dir / "levels.csv";
    {
        std::ofstream out(csv);
        if (!out) {
            error = "cannot write " + csv.string();
            return false;
        }
        out << "level,won,time_to_win,gold_earned,gold_spent,fire_speed,power,multiplier\n";
        for (const auto& r : levels) {
            char line[256];
            // A lost level has no time to win: the column stays empty.
            char seconds[32] = "";
            if (r.won) std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
            std::snprintf(line, sizeof line, "%d,%d,%s,%d,%lld,%d,%.7g,%.7g\n", r.level,
                          r.won ? 1 : 0, seconds, r.goldEarned, r.goldSpent, r.fireSpeed,
                          static_cast<double>(r.power), static_cast<double>(r.multiplier));
            out << line;
        }
        if (!out.flush()) {
            error = "cannot write " + csv.string();
            return false;
        }
    }
    const std::filesystem::path script =
        std::filesystem::path(SPLITFIRE_TOOLS_DIR) / "balance_plot.py";
    // Debian's own interpreter first: python3-matplotlib installs for it, and a python3 earlier
    // on the PATH (a virtual environment, pyenv) may not have it.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        python + " " + Quoted(script) + " " + Quoted(csv) + " " + Quoted(dir / "balance.png");
    const int status = std::system(command.c_str());
    if (status != 0) {
        error = "balance.png was not drawn (" + script.string() + " failed; it needs python3 " +
                "with matplotlib: scripts/setup-deps.sh installs them); " + csv.string() +
                " is written";
        return false;
    }
    return true;
}

}  // namespace app
