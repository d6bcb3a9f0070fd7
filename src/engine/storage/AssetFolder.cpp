/*
 * Keeps the path in a service that each world makes on first access, so a returned reference stays
 * valid while that world lives.
 */
#include "engine/storage/AssetFolder.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
struct Folder : World::ServiceBase {
    std::filesystem::path path{"assets"};
};
}  // namespace

const std::filesystem::path& AssetFolder::Path(const World& world) {
    return world.Service<Folder>().path;
}

void AssetFolder::SetPath(World& world, std::filesystem::path path) {
    world.Service<Folder>().path = std::move(path);
}

}  // namespace engine
