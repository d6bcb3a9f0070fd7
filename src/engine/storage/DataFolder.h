#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps the player's files.
class DataFolder {
  public:
    // First that applies: the --data-dir value, $SPLITFIRE_DATA_DIR, $XDG_DATA_HOME/splitfire
    // (absolute paths only, as XDG requires), $HOME/.local/share/splitfire, ./splitfire-data.
    // Reads only its argument and the environment; never creates the folder.
    static std::filesystem::path Resolve(const std::string& cliDataDir);
};

}  // namespace engine
