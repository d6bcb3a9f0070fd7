#pragma once

#include <filesystem>

namespace engine {

class World;

// A world's read-only asset folder. The app sets it at start (next to the executable); nothing is
// ever written there. Until then it is "assets", relative to the working folder.
class AssetFolder {
  public:
    static const std::filesystem::path& Path(const World& world);
    static void SetPath(World& world, std::filesystem::path path);
};

}  // namespace engine
