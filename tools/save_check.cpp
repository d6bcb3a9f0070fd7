// Reads a saved game the way the game does, without changing it, and prints its profile:
//   save_check DATA_DIR    ->  "level 12 gold 340 highest 880" (exit 0)
// Exit 1, with the reason, when the file or its profile does not read back cleanly (a warning
// would be logged on load, or a value had to be repaired); exit 3 when there is no save yet.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/log/Log.h"
#include "engine/storage/Base64.h"
#include "engine/storage/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_check DATA_DIR\n");
        return 2;
    }
    std::filesystem::path file = std::filesystem::path(argv[1]) / "prefs.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::printf("no save\n");
        return 3;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::LogCapture quiet;
    engine::PreferenceStore store;
    if (engine::Status loaded = store.LoadText(text.str()); !loaded) {
        std::printf("bad: %s does not read: %s\n", file.c_str(), loaded.Reason().c_str());
        return 1;
    }
    if (!store.HasKey("Player")) {
        std::printf("no profile\n");
        return 3;
    }
    std::optional<std::string> json = engine::Base64::Decode(store.GetString("Player"));
    if (!json) {
        std::printf("bad: the profile is not Base64\n");
        return 1;
    }
    engine::Result<core::Player::Loaded> loaded = core::Player::FromJson(*json);
    if (!loaded || !loaded->warnings.empty()) {
        std::printf("bad: the profile does not read back: %s\n",
                    loaded ? loaded->warnings.front().c_str() : loaded.Reason().c_str());
        return 1;
    }
    const core::Player& player = loaded->profile;
    std::printf("level %d gold %d highest %d\n", player.Level(), player.Gold(),
                player.HighestScore());
    return 0;
}
