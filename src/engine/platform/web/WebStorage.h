#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

namespace engine {

// The game's data folder in a page: the files live in the page's memory, and the browser's
// storage (localStorage, one entry per file, the file's text as it is) keeps them between visits.
// The page's script puts them back in the folder before the game starts; Sync copies the folder
// out again after it changed, so every save (and a profile kept aside) is in the browser's
// storage as soon as the frame or page event that made it is over.
class WebStorage {
  public:
    explicit WebStorage(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    // Cheap when nothing changed: it compares the folder's entries with the last copy.
    void Sync();

  private:
    std::filesystem::path m_folder;
    uint64_t m_lastStamp =
        0;  // 0: the first Sync copies it out (Load may have kept a profile aside)
};

}  // namespace engine
