#pragma once

#include "engine/math/Vec2.h"

namespace engine::ui {

class Graphic;

// Finds what a pointer touches in the UI: the topmost raycast target (an enabled Image or Text
// marked as one, on an active object) whose rect holds the point, looking through canvases from
// the top one down and through each in reverse drawing order. Everything under a UI group that
// does not block raycasts or is not interactable is looked through. A target is hit anywhere in
// its rect, whatever its colour or fill: a see-through image is how a screen makes a touch area.
class UIRaycaster {
  public:
    // `screenPosition` in engine screen pixels. Null when the point is over no target.
    static Graphic* Raycast(Vec2 screenPosition);
    static bool IsOverUI(Vec2 screenPosition) { return Raycast(screenPosition) != nullptr; }

    // Makes the engine's EventSystem::IsPointerOverGameObject ask the UI (the canvases call
    // these when the first one wakes and when the last one goes).
    static void Install();
    static void Uninstall();
};

}  // namespace engine::ui
