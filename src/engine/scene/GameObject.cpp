/*
 * Turns changes of the active flag, the parent and the component list into lifecycle calls made
 * through the world. Flag and parent changes go through RefreshActive, which recomputes the state
 * and passes a difference on to the children. Attach gives a component joining an active object
 * the same Awake and enable steps.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int sceneId, bool isTemplate)
    : m_world(&world), m_name(std::move(name)), m_sceneId(sceneId), m_isTemplate(isTemplate) {
    TakeSlot(world.Slots());
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActive();
}

bool GameObject::ParentActive() const {
    return !m_transform.Parent() || m_transform.Parent()->m_activeInHierarchy;
}

void GameObject::RefreshActive() {
    bool should = !m_isTemplate && !m_loading && m_activeSelf && ParentActive();
    // Children depend on this object only through m_activeInHierarchy, so an unchanged value ends
    // the walk here.
    if (should == m_activeInHierarchy) return;
    m_activeInHierarchy = should;
    World& world = *m_world;
    if (should) {
        // Awake or OnEnable may add components or switch this object off, so size and state are
        // read again each step.
        for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) {
            Component* c = m_components[i].get();
            if (!c) continue;
            world.Awaken(*c);
            // A component destroyed in its own Awake stays in the world's graveyard until
            // EndOfFrame, so c can still be read.
            if (m_activeInHierarchy && !c->m_destroyed && c->m_enabled) world.EnableComponent(*c);
        }
    } else {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (!c) continue;
            world.DisableComponent(*c);
            world.Routines().StopAll(*c);
        }
    }
    // A callback above may have changed our state again; children follow whatever holds now.
    for (size_t i = 0; i < m_transform.Children().size(); ++i)
        m_transform.Children()[i]->RefreshActive();
}

void GameObject::OnParentChanged() {
    if (GameObject* parent = m_transform.Parent()) m_sceneId = parent->m_sceneId;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.TakeSlot(m_world->Slots());
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy) {
        World& world = *m_world;
        world.Awaken(c);
        if (m_activeInHierarchy && !c.m_destroyed && c.m_enabled) world.EnableComponent(c);
    }
}

}  // namespace engine
