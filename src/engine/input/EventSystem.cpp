#include "engine/input/EventSystem.h"

#include "engine/input/Input.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (!s_hook) return false;
    if (pointerId < 0) return s_hook(Input::MousePosition());
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return s_hook(t.position);
    }
    return false;
}

}  // namespace engine
