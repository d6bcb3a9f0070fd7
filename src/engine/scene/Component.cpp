/*
 * Reaches the world and transform through the owning object, and turns changes of the enabled flag
 * into the world's enable and disable steps.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

World& Component::GetWorld() const {
    return m_gameObject->GetWorld();
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // On an inactive object only the flag changes; RefreshActive reads it at the next activation.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy()) return;
    World& world = m_gameObject->GetWorld();
    if (enabled)
        world.EnableComponent(*this);
    else
        world.DisableComponent(*this);
}

}  // namespace engine
