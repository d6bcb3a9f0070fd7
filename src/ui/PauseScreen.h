#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
namespace gameplay {
class GameController;
}

namespace ui {

// A level that the app's pause interrupted (focus lost, the window minimised, the page hidden)
// waits under "PAUSED", the field dimmed and stopped, until the player's next press: coming
// back straight into play would often drop the player into a ball. A pause outside a level
// resumes as it always did. A finger held down across the pause does not count: the press must
// begin after the app is back.
class PauseScreen : public engine::Behaviour {
    ENGINE_COMPONENT(PauseScreen)
  public:
    bool IsHolding() const { return m_holding; }

    void OnApplicationPause(bool paused) override;
    void Update() override;

    // Scene-configured.
    engine::Ref<gameplay::GameController> m_gameController;
    engine::Ref<engine::GameObject> m_overlay;  // the dim and its words, hidden until a hold

  private:
    void Release();

    bool m_holding = false;
    float m_heldTimeScale = 1.0f;
};

}  // namespace ui
