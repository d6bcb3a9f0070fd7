#include "engine/scene/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().ActiveInHierarchy()) {
        Log::Warning(std::string("Coroutine couldn't be started because the game object '") +
                     gameObject().Name() + "' is inactive!");
        return {};
    }
    return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle& handle) {
    Engine::Get().Routines().Stop(handle);
    handle.Reset();
}

void Behaviour::StopAllCoroutines() {
    Engine::Get().Routines().StopAll(*this);
}

}  // namespace engine
