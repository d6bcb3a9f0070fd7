#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Every scene object of the app, the loaded scenes, and the components that receive callbacks.
class World {
  public:
    static constexpr int kPersistentScene = 0;

    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, bool isTemplate, bool deferCallbacks = false);
    GameObject* Instantiate(const GameObject& original, const Vec3& position,
                            const Quaternion& rotation, GameObject* parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    // The component goes at once (its references test absent); its memory is freed at the end
    // of the frame, so a component may destroy itself from inside its own callback.
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) return t;
        }
        return nullptr;
    }

    // Calls f(T&) for every enabled T on an active object, in creation order; f returns true to
    // stop. Allocates nothing.
    template <class T, class F>
    void ForEachActive(F&& f) const {
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled())
                    if (f(*t)) return;
        }
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& obj : m_objects) {
            if (!obj || !obj->ActiveInHierarchy()) continue;
            for (const auto& c : obj->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) found.push_back(t);
        }
        return found;
    }

    // Calls f(const GameObject&) for every object the world holds, inactive ones and templates
    // included, in creation order: for tools and tests that look over everything a scene built.
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& obj : m_objects)
            if (obj) f(static_cast<const GameObject&>(*obj));
    }

    // Scenes.
    void RegisterScene(int buildIndex, std::function<void()> builder);
    void LoadScene(int buildIndex);  // at the end of the frame
    void LoadSceneNow(int buildIndex);
    bool HasPendingSceneLoad() const { return m_pendingScene >= 0; }
    int ActiveSceneBuildIndex() const { return m_activeBuildIndex; }
    int ActiveSceneId() const { return m_activeSceneId; }
    bool IsBuilding() const { return m_building; }

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void EndOfFrame();  // deferred destroys, then a pending scene load

    // Component state changes, called by GameObject and Component.
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Awaken(Component& c);

    size_t ObjectCount() const;
    size_t LiveComponentCount() const { return m_live.size() - m_liveHoles; }

  private:
    template <class F>
    void ForEachLive(F&& f);
    void Compact();
    void DestroyTree(GameObject& object);
    GameObject* CloneTree(const GameObject& source, class CloneContext& ctx);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_live;
    size_t m_liveHoles = 0;
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::vector<std::unique_ptr<Component>> m_graveyard;
    std::vector<Ref<GameObject>> m_componentHoles;
    std::map<int, std::function<void()>> m_builders;
    int m_pendingScene = -1;
    int m_activeBuildIndex = -1;
    int m_activeSceneId = 1;
    int m_nextSceneId = 2;
    bool m_building = false;
    bool m_objectsDirty = false;
};

}  // namespace engine
