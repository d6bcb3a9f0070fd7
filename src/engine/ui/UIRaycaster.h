#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace engine::ui {

class Graphic;

// Finds what a pointer touches in the UI: the topmost raycast target (an enabled Image or Text
// marked as one, on an active object) whose rect holds the point, looking through canvases from
// the top one down and through each in reverse drawing order. Everything under a UI group that
// does not block raycasts or is not interactable is looked through. A target is hit anywhere in
// its rect, whatever its colour or fill: a see-through image is how a screen makes a touch area.
class UIRaycaster {
  public:
    // The target of `world`'s UI at `screenPosition` (engine screen pixels); null when the
    // point is over no target.
    static Graphic* Raycast(const World& world, Vec2 screenPosition);
    static bool IsOverUI(const World& world, Vec2 screenPosition) {
        return Raycast(world, screenPosition) != nullptr;
    }

    // Makes `world`'s EventSystem::IsPointerOverGameObject ask its UI (the canvases call these
    // when the world's first one wakes and when its last one goes).
    static void Install(World& world);
    static void Uninstall(World& world);
};

}  // namespace engine::ui
