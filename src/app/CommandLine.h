#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowOptions.h"

namespace app {

struct Options {
    std::string printLevels;
    std::string printPrices;
    bool headless = false;
    int64_t frames = -1;
    int64_t seed = -1;
    std::string dataDir;
    bool autoplay = false;
    int levels = 0;
    std::string balanceReport;
    // The bot's skills and how many seeds (from --seed on) the balance report plays each with.
    std::vector<float> skills;
    int seeds = 1;
    // One run of the report, played in a process of its own: its rows go to this file.
    std::string balanceRun;
    float botSkill = 1.0f;
    bool botSkillGiven = false;
    std::string ads = "fill";
    std::string record;
    std::string replay;
    WindowOptions window;
};

// Reads the flags into `options`. Returns the exit status when the program should stop here
// (--help: 0, printed to stdout; a bad flag or value: 2, one line on stderr naming it), or
// nothing to go on. Never throws.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace app
