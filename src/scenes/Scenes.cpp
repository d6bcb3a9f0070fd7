#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
    engine.GetWorld().RegisterScene(kBootScene, [] {});
    engine.GetWorld().RegisterScene(kGameScene, [] {});
}

}  // namespace scenes
