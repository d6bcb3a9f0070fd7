#include "engine/scene/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/scene/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    return Engine::Get().GetWorld().CreateObject(std::move(name), false);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& world = Engine::Get().GetWorld();
    GameObject* obj = world.CreateObject(std::move(name), false, true);
    if (parent) {
        obj->m_transform.m_parent = parent;
        parent->m_transform.m_children.push_back(obj);
        obj->m_sceneId = parent->m_sceneId;
    }
    obj->m_loading = world.IsBuilding();
    obj->RefreshActive();
    return obj;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    return Engine::Get().GetWorld().CreateObject(std::move(name), true);
}

GameObject::GameObject(std::string name, int sceneId, bool isTemplate)
    : m_name(std::move(name)), m_sceneId(sceneId), m_isTemplate(isTemplate) {}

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
    if (should == m_activeInHierarchy) return;
    m_activeInHierarchy = should;
    World& world = Engine::Get().GetWorld();
    if (should) {
        for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) {
            Component* c = m_components[i].get();
            if (!c) continue;
            world.Awaken(*c);
            if (m_activeInHierarchy && !c->m_destroyed && c->m_enabled) world.EnableComponent(*c);
        }
    } else {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component* c = m_components[i].get();
            if (!c) continue;
            world.DisableComponent(*c);
            Engine::Get().Routines().StopAll(*c);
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
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (m_activeInHierarchy) {
        World& world = Engine::Get().GetWorld();
        world.Awaken(c);
        if (m_activeInHierarchy && !c.m_destroyed && c.m_enabled) world.EnableComponent(c);
    }
}

}  // namespace engine
