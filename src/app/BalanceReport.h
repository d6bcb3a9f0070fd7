#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bot/AutoPlayer.h"

namespace app {

// The designer's view of the difficulty curve: the bot's levels as DIR/levels.csv, then
// DIR/balance.png drawn from it by tools/balance_plot.py (Python with matplotlib). Returns false
// with a message in `error` when either cannot be written; the CSV is kept when only the
// picture fails.
bool WriteBalanceReport(const std::filesystem::path& dir,
                        const std::vector<bot::AutoPlayer::LevelRecord>& levels,
                        std::string& error);

}  // namespace app
