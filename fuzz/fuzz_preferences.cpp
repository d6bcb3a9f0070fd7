// The preference store's file reader, through a real file: any content either loads (entries
// that do not fit left out, the file copied aside) or is moved aside, never lost and never a
// crash; what loads saves to a file that loads back to the same values, byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {
fs::path Folder() {
    static fs::path folder = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("splitfire-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const fs::path folder = Folder();
    const fs::path file = folder / "prefs.json";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        fs::remove(entry.path(), error);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << text;

    engine::PreferenceStore store(file);
    store.Load();
    // The player's text is always still there: as the file, or beside it.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(folder, error))
        kept = kept || Read(entry.path()) == text;
    if (!kept) std::abort();

    if (!store.Save()) std::abort();
    const std::string saved = Read(file);
    engine::PreferenceStore again(file);
    again.Load();
    if (again.ToText() != saved || store.ToText() != saved) std::abort();
    return 0;
}
