/*
 * Forwards coroutine calls to the world's RoutineScheduler, passing this component as the owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // An object that is inactive only through a parent is refused too; the caller then gets an
    // empty handle.
    if (!gameObject().ActiveInHierarchy()) {
        Log::Warning(std::string("Coroutine couldn't be started because the game object '") +
                     gameObject().Name() + "' is inactive!");
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle& handle) {
    GetWorld().Routines().Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllCoroutines() {
    GetWorld().Routines().StopAll(*this);
}

}  // namespace engine
