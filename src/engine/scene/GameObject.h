#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, active flag, transform and components. Made by its World
// (World::Create, CreateTemplate, Instantiate), which it knows for its whole life.
class GameObject final : public Object {
  public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const { return m_isTemplate; }

    World& GetWorld() const { return *m_world; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    int SceneId() const { return m_sceneId; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;  // null entries cast to null
        return nullptr;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || m_activeInHierarchy || m_isTemplate)
            if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : m_transform.Children())
            if (includeInactive || child->m_activeInHierarchy || child->m_isTemplate)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    bool IsDestroyPending() const { return m_destroyPending; }
    // Place in the world's creation order (compacted as objects go, order kept): sorting by it
    // visits objects in the order a scan of the whole world would.
    int CreationOrder() const { return m_worldIndex; }

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, int sceneId, bool isTemplate);

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActive();
    bool ParentActive() const;

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform{this};
    std::vector<std::unique_ptr<Component>> m_components;
    int m_sceneId;
    int m_worldIndex = -1;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_isTemplate;
    bool m_destroyPending = false;
    bool m_loading = false;  // built by a scene builder that has not finished yet
};

}  // namespace engine
