#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace engine::ui {

class Selectable;

// Turns the frame's pointers into presses and clicks of buttons and toggles. Each finger and the
// left mouse button is a pointer of its own: going down over a control presses it (the control
// is the first Selectable on the topmost raycast target's object or above it); coming up over
// the same control, still interactable, clicks it; a pointer cancelled by the system, or that
// comes up elsewhere, releases the control without a click. The canvases run it once per frame,
// from the Update of whichever canvas updates first, so the clicks of a frame reach their
// listeners during that frame's Update; the game's own reading of the input is untouched. The
// pointers' state is kept per world.
class UIEventSystem {
  public:
    // `world`'s pointers of this frame; later calls in the same frame do nothing.
    static void Update(World& world);
    // Forgets every control pressed in `world` (a new UI starts).
    static void Reset(World& world);
    // A pointer that went down on `control` is still held over it.
    static bool IsPressed(const Selectable& control);
    // The control of `world` a pointer at `screenPosition` (screen pixels) would press, or null.
    static Selectable* ControlAt(const World& world, Vec2 screenPosition);
};

}  // namespace engine::ui
