#include "engine/storage/DataFolder.h"

#include <cstdlib>

namespace engine {

namespace {
// An unset variable and an empty one mean the same: not configured.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& cliDataDir) {
    if (!cliDataDir.empty()) return cliDataDir;
    if (const char* dir = NonEmptyEnv("SPLITFIRE_DATA_DIR")) return dir;
    // XDG asks programs to ignore a relative $XDG_DATA_HOME as invalid.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "splitfire";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "splitfire";
    return "./splitfire-data";
}

}  // namespace engine
