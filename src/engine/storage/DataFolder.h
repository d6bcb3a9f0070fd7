#pragma once

#include <filesystem>
#include <string>

#include "engine/result/Result.h"

namespace engine {

// Where the game keeps the player's files.
class DataFolder {
  public:
    // First that applies: the --data-dir value, $SPLITFIRE_DATA_DIR, $XDG_DATA_HOME/splitfire
    // (absolute paths only, as XDG requires), $HOME/.local/share/splitfire. Nothing, with a
    // one-line reason, when $SPLITFIRE_DATA_DIR is set but empty (a script's mistake, not a wish
    // for the default) or when none applies: without a home the save would land in whatever
    // folder the game was started from, and seem lost the next time it starts elsewhere.
    // Reads only its argument and the environment; never creates the folder.
    static Result<std::filesystem::path> Resolve(const std::string& cliDataDir);
};

// Holds a data folder for as long as it lives, so that a second copy of the game cannot roll
// back what the first one saves: an flock on the lock file beside the save, which the kernel
// drops when the process ends however it ends (a kill included). The file itself stays.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "prefs.json.lock";
    // A page's data folder lives in that page's own memory, where no other copy can reach it;
    // the browser's storage keeps every file of it, so no lock file is made there.
#ifdef __EMSCRIPTEN__
    static constexpr bool kNeeded = false;
#else
    static constexpr bool kNeeded = true;
#endif
    enum class Hold { Held, HeldElsewhere };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder when it is missing and takes the lock: Held, or HeldElsewhere when another
    // process holds it; the reason when the folder or the lock file cannot be made or opened.
    Result<Hold> Take(const std::filesystem::path& folder);

  private:
    int m_fd = -1;
};

}  // namespace engine
