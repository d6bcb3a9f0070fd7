#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace engine::files {

// Every file the game opens goes through here. Nothing blocks: a FIFO, a socket or a device
// where a file should be would otherwise hang the open or the read for ever, and with it every
// way out of the game. Such a path reads as unreadable, with a reason a player understands.

// An errno, or this one when the path names something that is no regular file.
inline constexpr int kNotRegularFile = -1;
// The text for one of the codes above ("not a regular file (a FIFO)" names what it is).
std::string ErrorText(int error, const std::filesystem::path& path = {});

// Opens a regular file for reading without blocking; 0 with `fd` set, or the error.
int OpenForReading(const std::filesystem::path& file, int& fd);
// The whole file, when it is a regular file of at most `limit` bytes (EFBIG past that).
int ReadWhole(const std::filesystem::path& file, std::string& text,
              size_t limit = std::numeric_limits<size_t>::max());
// Opens (creating with `mode`, truncating) a regular file for writing without blocking or
// following a final symlink; 0 with `fd` set, or the error. Nothing is truncated unless it is a
// regular file.
int OpenForWriting(const std::filesystem::path& file, int& fd, unsigned mode = 0644);

// A new file beside `file`, made exclusively with an unpredictable name
// (<name>.tmp-<pid>-<random>), mode 0600; 0 with `fd` and `made` set, or the error.
int CreateTemporary(const std::filesystem::path& file, int& fd, std::filesystem::path& made);
// Whether `path` still names the file open as `fd` (no one swapped it since it was made).
bool StillNames(const std::filesystem::path& path, int fd);
// The process id a temporary's name carries, or 0 when `name` is none of `file`'s.
long TemporaryOwner(const std::string& fileName, const std::string& name);

// Writes everything, going on after interruptions; false with errno set.
bool WriteAll(int fd, const char* data, size_t size);

}  // namespace engine::files
