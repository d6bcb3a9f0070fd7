#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

// A component with timed routines. Routines stop when the object is deactivated or destroyed.
class Behaviour : public Component {
  public:
    using Component::Component;

    RoutineHandle StartCoroutine(Routine routine);
    // Stops the routine (if it runs) and empties the handle.
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();
};

}  // namespace engine
