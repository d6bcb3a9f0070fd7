/*
 * Picks the save folder from the command line or the environment, and guards a folder with an
 * exclusive flock. Resolve only computes a path; Take creates the folder, opens the lock file in
 * it and keeps the descriptor in m_fd. The lock lasts as long as that descriptor stays open, so
 * the destructor releases it just by closing.
 */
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

Result<std::filesystem::path> DataFolder::Resolve(const std::string& cliDataDir) {
    if (!cliDataDir.empty()) return std::filesystem::path(cliDataDir);
    // Read with plain getenv, since NonEmptyEnv would hide the difference between unset, which
    // falls through, and empty, which is an error.
    if (const char* dir = std::getenv("SPLITFIRE_DATA_DIR")) {
        if (*dir) return std::filesystem::path(dir);
        return Fail("SPLITFIRE_DATA_DIR is set but empty; name a folder or unset it");
    }
    // XDG asks programs to ignore a relative $XDG_DATA_HOME as invalid.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "splitfire";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "splitfire";
    return Fail(
        "no folder for the saved game: HOME is not set; set HOME, XDG_DATA_HOME or "
        "SPLITFIRE_DATA_DIR, or pass --data-dir");
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

Result<DataFolderLock::Hold> DataFolderLock::Take(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return Fail(made.message());
    const std::filesystem::path file = folder / kFileName;
    // O_NOFOLLOW makes a symlink at this name fail with ELOOP, which is reported below as not
    // being a regular file.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0600);
    if (fd < 0)
        return Fail(files::ErrorText(errno == ELOOP ? files::kNotRegularFile : errno, file));
    if (int error = files::KeepIfRegular(fd)) return Fail(files::ErrorText(error, file));
    // LOCK_NB makes a held lock return at once with EWOULDBLOCK instead of waiting; only an
    // interrupted call is retried.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first because close may overwrite errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Hold::HeldElsewhere;
        return Fail(std::generic_category().message(error));
    }
    // An earlier lock is given up only once the new one is held, so a failed Take leaves it in
    // place.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
    return Hold::Held;
}

}  // namespace engine
