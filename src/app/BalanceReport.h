#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "bot/AutoPlayer.h"
#include "engine/result/Result.h"

namespace app {

// The designer's view of the difficulty curve. The bot plays a fresh profile once for each of
// the skills and seeds asked, each run in a process of its own (several at a time) under
// DIR/runs/; their levels are gathered into DIR/levels.csv, from which tools/balance_plot.py
// (Python with matplotlib) draws DIR/balance.png. Returns the exit status: 0, 1 when a run or
// the picture failed (the CSV is kept when only the picture fails), 2 for a folder that cannot
// be written.
int RunBalanceReport(const Options& options);

// The CSV's header, and one run's rows under it: what each level cost and gave.
extern const char* const kBalanceColumns;
// One run's levels, played at `skill` with `seed`, as rows under kBalanceColumns into `file`
// (replaced); the reason when it cannot be written.
engine::Status WriteBalanceRun(const std::filesystem::path& file, float skill, uint64_t seed,
                               const std::vector<bot::AutoPlayer::LevelRecord>& levels);

}  // namespace app
