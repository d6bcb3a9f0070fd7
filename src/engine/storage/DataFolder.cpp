#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "engine/storage/FileAccess.h"

namespace engine {

namespace {
// XDG asks programs to take an unset variable and an empty one alike: not configured.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

std::optional<std::filesystem::path> DataFolder::Resolve(const std::string& cliDataDir,
                                                         std::string& error) {
    if (!cliDataDir.empty()) return cliDataDir;
    if (const char* dir = std::getenv("SPLITFIRE_DATA_DIR")) {
        if (*dir) return dir;
        error = "SPLITFIRE_DATA_DIR is set but empty; name a folder or unset it";
        return std::nullopt;
    }
    // XDG asks programs to ignore a relative $XDG_DATA_HOME as invalid.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "splitfire";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "splitfire";
    error =
        "no folder for the saved game: HOME is not set; set HOME, XDG_DATA_HOME or "
        "SPLITFIRE_DATA_DIR, or pass --data-dir";
    return std::nullopt;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& folder,
                                            std::string& reason) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        reason = made.message();
        return Result::Failed;
    }
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0600);
    if (fd < 0) {
        reason = files::ErrorText(errno == ELOOP ? files::kNotRegularFile : errno, file);
        return Result::Failed;
    }
    if (int error = files::KeepIfRegular(fd)) {
        reason = files::ErrorText(error, file);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::HeldElsewhere;
        reason = std::generic_category().message(error);
        return Result::Failed;
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    return Result::Held;
}

}  // namespace engine
