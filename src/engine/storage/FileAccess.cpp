#include "engine/storage/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine::files {

namespace fs = std::filesystem;

namespace {
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Leaves `fd` open only when it is a regular file; otherwise closes it and says why.
int KeepIfRegular(int& fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        fd = -1;
        return error;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return kNotRegularFile;
    }
    // Regular files never block anyway; reads and writes after this behave as usual.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return 0;
}

// An open that failed on something that is no regular file (a socket, a FIFO with no reader
// opened for writing: ENXIO) says what the thing is rather than the errno.
int OpenFailure(const fs::path& file) {
    int error = errno;
    struct stat info {};
    if (error != ENOENT && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return kNotRegularFile;
    return error;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[10] = {};
    if (::getentropy(bytes, sizeof bytes) != 0) {
        // No entropy source: the name is then guessable, but the exclusive create still
        // refuses whatever someone put there.
        auto seed = static_cast<unsigned long>(::getpid()) ^ reinterpret_cast<uintptr_t>(&bytes);
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(seed = seed * 6364136223846793005ul +
                                                  1442695040888963407ul);
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}
}  // namespace

std::string ErrorText(int error, const fs::path& path) {
    if (error != kNotRegularFile) return std::generic_category().message(error);
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) == 0)
        return std::string("not a regular file (") + KindOf(info.st_mode) + ")";
    return "not a regular file";
}

int OpenForReading(const fs::path& file, int& fd) {
    fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return OpenFailure(file);
    return KeepIfRegular(fd);
}

int ReadWhole(const fs::path& file, std::string& text, size_t limit) {
    int fd = -1;
    if (int error = OpenForReading(file, fd)) return error;
    char buffer[16384];
    int error = 0;
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (count == 0) break;
        if (text.size() + static_cast<size_t>(count) > limit) {
            error = EFBIG;
            break;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return error;
}

int OpenForWriting(const fs::path& file, int& fd, unsigned mode) {
    // No O_TRUNC here: a device or a FIFO must be refused before anything is done to it.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC,
                static_cast<mode_t>(mode));
    if (fd < 0) return errno == ELOOP ? kNotRegularFile : OpenFailure(file);
    if (int error = KeepIfRegular(fd)) return error;
    if (::ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        fd = -1;
        return error;
    }
    return 0;
}

int CreateTemporary(const fs::path& file, int& fd, fs::path& made) {
    const std::string stem = file.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    int error = EEXIST;
    // O_EXCL with O_NOFOLLOW: whatever sits at the name (a link someone planted, a FIFO) makes
    // the open fail instead of being followed, truncated or waited on; then another name.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        made = stem + RandomSuffix();
        fd = ::open(made.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0600);
        error = fd < 0 ? errno : 0;
    }
    if (error != 0) return error;
    if ((error = KeepIfRegular(fd)) != 0) return error;
    return 0;
}

bool StillNames(const fs::path& path, int fd) {
    struct stat named {
    }, open{};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           S_ISREG(named.st_mode) && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

long TemporaryOwner(const std::string& fileName, const std::string& name) {
    const std::string prefix = fileName + ".tmp-";
    if (!name.starts_with(prefix)) return 0;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    long pid = 0;
    auto [stop, ec] = std::from_chars(begin, end, pid);
    if (ec != std::errc() || pid <= 0) return 0;
    // <pid> (as an older build named them) or <pid>-<random>.
    if (stop != end && (*stop != '-' || stop + 1 == end)) return 0;
    return pid;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace engine::files
