#pragma once

#include <filesystem>

namespace engine {

// The app's read-only asset folder. The app sets it at start (next to the executable); nothing is
// ever written there.
class AssetFolder {
  public:
    static const std::filesystem::path& Path() { return s_path; }
    static void SetPath(std::filesystem::path path) { s_path = std::move(path); }

  private:
    static inline std::filesystem::path s_path{"assets"};
};

}  // namespace engine
