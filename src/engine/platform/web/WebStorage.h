#pragma once

#include <filesystem>

namespace engine {

// The game's data folder in a page: the files live in the page's memory, and the browser's
// storage (localStorage, one entry per file, the file's text as it is) keeps them between visits.
// The page's script puts them back in the folder before the game starts; Sync copies the folder
// out again after it changed, so every save (and a profile kept aside) is in the browser's
// storage as soon as the frame or page event that made it is over.
class WebStorage {
  public:
    static void Watch(const std::filesystem::path& folder);
    // Cheap when nothing changed: it compares the folder's entries with the last copy.
    static void Sync();
};

}  // namespace engine
