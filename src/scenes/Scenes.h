#pragma once

namespace engine {
class Engine;
class World;
}  // namespace engine

namespace scenes {

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;

// Registers the builders of every scene of the game under their build index, installs the
// physics, and makes the engine's world the one the game's managers are found in.
void RegisterScenes(engine::Engine& engine);

// Sets the game's pictures and `world`'s music going on their workers, so that they are made
// while the window opens (the scenes would set them going as they are built, which is later).
void StartMakingAssets(engine::World& world);
// Waits until every picture and `world`'s every song is made (for measurements that must see
// none of that work).
void FinishMakingAssets(engine::World& world);

}  // namespace scenes
