#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

namespace {

// One number for the folder's state: every entry's name, size, inode and change time. A save
// writes a new file and renames it over the old one, so the inode changes even when the text
// and its length do not.
uint64_t FolderStamp(const std::filesystem::path& folder) {
    uint64_t stamp = 1469598103934665603ull;
    auto mix = [&stamp](uint64_t value) { stamp = (stamp ^ value) * 1099511628211ull; };
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        for (char c : entry.path().filename().string())
            mix(static_cast<unsigned char>(c));
        mix(static_cast<uint64_t>(info.st_size));
        mix(static_cast<uint64_t>(info.st_ino));
        mix(static_cast<uint64_t>(info.st_mtime));
    }
    return stamp;
}

}  // namespace

void WebStorage::Sync() {
    if (m_folder.empty()) return;
    const uint64_t stamp = FolderStamp(m_folder);
    if (stamp == m_lastStamp) return;
    m_lastStamp = stamp;
    const std::string folder = m_folder.string();
    EM_ASM({ Module['splitfireStorage'].store(UTF8ToString($0)); }, folder.c_str());
}

}  // namespace engine
