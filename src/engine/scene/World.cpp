#include "engine/scene/World.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/object/CloneContext.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/vibration/Vibration.h"

namespace engine {

namespace {
// Room for `need` entries, doubling: the lists that frames fill are sized when objects are
// created (at a level's start), so switching pooled objects on and off in play allocates nothing.
template <class V>
void Reserve(V& v, size_t need) {
    if (v.capacity() < need) v.reserve(std::max(need, v.capacity() * 2));
}
constexpr size_t kComponentsPerObject = 8;  // a generous count: most objects have two to five
constexpr size_t kReservedServices = 16;

// The thread's current world (see World::Current): the managers' Instance() takes no argument,
// so it needs one place to start from; everything else is handed its world or reaches it
// through its object. Per thread, so a world run on one thread is never seen from another.
thread_local World* t_current = nullptr;
thread_local World* t_resting = nullptr;  // the first live world made on this thread
}  // namespace

World::World()
    : m_routines(std::make_unique<RoutineScheduler>()),
      m_vibrator(std::make_unique<CountingVibrationDevice>()) {
    // Room for every system's service, so one first asked for in play allocates only itself.
    m_services.reserve(kReservedServices);
    if (!t_resting) t_resting = this;
    if (!t_current) t_current = this;
}

void World::SetMixer(AudioMixer* mixer) {
    m_mixer = mixer;
    if (m_mixer) m_mixer->SetListenerVolume(m_listenerVolume);
}

void World::SetVibrator(std::unique_ptr<VibrationDevice> device) {
    if (device) m_vibrator = std::move(device);
}

void World::SetListenerVolume(float volume) {
    m_listenerVolume = volume > 0.0f ? volume : 0.0f;
    if (m_mixer) m_mixer->SetListenerVolume(m_listenerVolume);
}

World* World::Current() {
    return t_current;
}

PreferenceStore& World::Preferences() {
    if (m_preferences) return *m_preferences;
    if (!m_memoryPreferences) m_memoryPreferences = std::make_unique<PreferenceStore>();
    return *m_memoryPreferences;
}

World::CurrentScope::CurrentScope(World& world) : m_previous(t_current) {
    t_current = &world;
}

World::CurrentScope::~CurrentScope() {
    t_current = m_previous;
}

World::~World() {
    // Routines first (their frames may hold references), then the objects, then the physics
    // their bodies were in. Torn down without callbacks: the app is gone.
    m_routines.reset();
    for (auto& obj : m_objects)
        if (obj) obj->m_transform.m_children.clear();
    m_objects.clear();
    m_physics.reset();
    m_services.clear();
    if (t_resting == this) t_resting = nullptr;
    if (t_current == this) t_current = t_resting;
}

GameObject* World::Create(std::string name) {
    return CreateObject(std::move(name), false);
}

GameObject* World::Create(std::string name, GameObject* parent) {
    GameObject* obj = CreateObject(std::move(name), false, true);
    if (parent) {
        obj->m_transform.m_parent = parent;
        parent->m_transform.m_children.push_back(obj);
        obj->m_sceneId = parent->m_sceneId;
    }
    obj->m_loading = m_building;
    obj->RefreshActive();
    return obj;
}

GameObject* World::CreateTemplate(std::string name) {
    return CreateObject(std::move(name), true);
}

GameObject* World::CreateObject(std::string name, bool isTemplate, bool deferCallbacks) {
    auto obj = std::unique_ptr<GameObject>(
        new GameObject(*this, std::move(name), m_activeSceneId, isTemplate));
    GameObject* raw = obj.get();
    raw->m_loading = m_building || deferCallbacks;
    raw->m_worldIndex = static_cast<int>(m_objects.size());
    m_objects.push_back(std::move(obj));
    const size_t objects = m_objects.size();
    Reserve(m_live, objects * kComponentsPerObject);
    Reserve(m_startQueue, objects * kComponentsPerObject);
    Reserve(m_destroyQueue, objects);
    Reserve(m_componentDestroyQueue, objects);
    raw->RefreshActive();
    return raw;
}

GameObject* World::CloneTree(const GameObject& source, CloneContext& ctx) {
    // No callbacks until the whole tree exists.
    GameObject* copy = CreateObject(source.m_name, false, true);
    copy->m_tag = source.m_tag;
    copy->m_activeSelf = source.m_activeSelf;
    copy->m_transform.m_localPosition = source.m_transform.m_localPosition;
    copy->m_transform.m_localRotation = source.m_transform.m_localRotation;
    copy->m_transform.m_localScale = source.m_transform.m_localScale;
    ctx.Map(&source, copy);
    for (const auto& c : source.m_components) {
        if (!c) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->TakeSlot(m_slots);
        cc->m_gameObject = copy;
        ctx.Map(c.get(), cc.get());
        copy->m_components.push_back(std::move(cc));
    }
    for (GameObject* child : source.m_transform.m_children) {
        GameObject* childCopy = CloneTree(*child, ctx);
        childCopy->m_transform.m_parent = copy;
        copy->m_transform.m_children.push_back(childCopy);
    }
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position,
                               const Quaternion& rotation, GameObject* parent) {
    GameObject* copy;
    {
        CloneContext ctx(m_slots);
        copy = CloneTree(original, ctx);
        ctx.Patch();
    }
    if (parent) {
        copy->m_transform.m_parent = parent;
        parent->m_transform.m_children.push_back(copy);
        copy->m_sceneId = parent->m_sceneId;
    }
    copy->m_transform.SetPosition(position);
    copy->m_transform.SetRotation(rotation);
    // Release the tree for callbacks, then activate it from the top.
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_loading = m_building;
        o->m_sceneId = copy->m_sceneId;
        for (GameObject* child : o->m_transform.m_children)
            stack.push_back(child);
    }
    copy->RefreshActive();
    return copy;
}

void World::Destroy(GameObject& object) {
    if (object.m_destroyPending) return;
    object.m_destroyPending = true;
    m_destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    m_componentDestroyQueue.emplace_back(&component);
}

void World::DestroyTree(GameObject& object) {
    // Children first, so a parent's OnDestroy can still see itself whole.
    while (!object.m_transform.m_children.empty())
        DestroyTree(*object.m_transform.m_children.back());
    for (auto& c : object.m_components) {
        if (c && c->m_awoken) c->OnDestroy();
    }
    if (GameObject* parent = object.m_transform.m_parent) {
        auto& siblings = parent->m_transform.m_children;
        std::erase(siblings, &object);
        object.m_transform.m_parent = nullptr;
    }
    int index = object.m_worldIndex;
    m_objects[static_cast<size_t>(index)].reset();
    m_objectsDirty = true;
}

void World::DestroyImmediate(GameObject& object) {
    if (object.m_worldIndex < 0) return;
    // Deactivate quietly first: OnDisable and routine stops, as for any deactivation.
    object.m_activeSelf = false;
    object.RefreshActive();
    DestroyTree(object);
}

void World::DestroyImmediate(Component& component) {
    if (component.m_destroyed) return;
    component.m_destroyed = true;
    DisableComponent(component);
    m_routines->StopAll(component);
    if (component.m_awoken) component.OnDestroy();
    component.ReleaseSlot();
    GameObject& owner = component.gameObject();
    for (auto& p : owner.m_components) {
        if (p.get() == &component) {
            m_graveyard.push_back(std::move(p));
            break;
        }
    }
    m_componentHoles.emplace_back(&owner);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->m_transform.m_parent)
        root = root->m_transform.m_parent;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_sceneId = kPersistentScene;
        for (GameObject* child : o->m_transform.m_children)
            stack.push_back(child);
    }
}

void World::RegisterScene(int buildIndex, SceneBuilder builder) {
    m_builders[buildIndex] = std::move(builder);
}

void World::LoadScene(int buildIndex) {
    m_pendingScene = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
    auto it = m_builders.find(buildIndex);
    if (it == m_builders.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Unload the active scene: every root object that belongs to it.
    int old = m_activeSceneId;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject* o = m_objects[i].get();
        if (o && o->m_sceneId == old && !o->m_transform.m_parent) DestroyImmediate(*o);
    }
    m_activeSceneId = m_nextSceneId++;
    m_activeBuildIndex = buildIndex;
    size_t firstNew = m_objects.size();
    m_building = true;
    it->second(*this);
    m_building = false;
    size_t end = m_objects.size();
    for (size_t i = firstNew; i < end; ++i)
        if (m_objects[i]) m_objects[i]->m_loading = false;
    for (size_t i = firstNew; i < end; ++i) {
        GameObject* o = m_objects[i].get();
        if (o && !o->m_transform.m_parent) o->RefreshActive();
    }
}

void World::EnableComponent(Component& c) {
    if (c.m_live) return;
    c.m_live = true;
    c.m_liveIndex = static_cast<int>(m_live.size());
    m_live.push_back(&c);
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_startQueue.emplace_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.m_live) return;
    c.m_live = false;
    m_live[static_cast<size_t>(c.m_liveIndex)] = nullptr;
    c.m_liveIndex = -1;
    ++m_liveHoles;
    c.OnDisable();
}

void World::Awaken(Component& c) {
    if (c.m_awoken) return;
    c.m_awoken = true;
    c.Awake();
}

template <class F>
void World::ForEachLive(F&& f) {
    size_t count = m_live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_live[i]) f(*c);
}

void World::RunStarts() {
    // Starts may enable more components; those start in this pass too.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].Get();
        if (!c) continue;
        if (!c->m_live) {
            // Not enabled any more: it starts when it is enabled again.
            c->m_startQueued = false;
            continue;
        }
        c->m_startQueued = false;
        c->m_started = true;
        c->Start();
    }
    m_startQueue.clear();
}

void World::RunFixedUpdate() {
    ForEachLive([](Component& c) {
        if (c.m_started) c.FixedUpdate();
    });
}

void World::RunUpdate() {
    ForEachLive([](Component& c) {
        if (c.m_started) c.Update();
    });
}

void World::RunLateUpdate() {
    ForEachLive([](Component& c) {
        if (c.m_started) c.LateUpdate();
    });
}

void World::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

void World::EndOfFrame() {
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // The components' queue is moved out, so a component destroyed from an OnDestroy waits
        // for the next round. Its buffer goes back to the queue when nothing was queued
        // meanwhile, so the queue keeps the capacity it was given as objects were made.
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        components.clear();
        if (m_componentDestroyQueue.empty()) m_componentDestroyQueue.swap(components);
        // The objects' queue is walked by index (an OnDestroy may add to it as it runs) and
        // cleared, so it keeps its capacity for the next frame.
        for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
            if (GameObject* o = m_destroyQueue[i].Get()) DestroyImmediate(*o);
        }
        m_destroyQueue.clear();
    }
    m_graveyard.clear();
    for (auto& ref : m_componentHoles)
        if (GameObject* o = ref.Get())
            std::erase_if(o->m_components, [](const auto& p) { return p == nullptr; });
    m_componentHoles.clear();
    if (m_pendingScene >= 0) {
        int index = m_pendingScene;
        m_pendingScene = -1;
        LoadSceneNow(index);
    }
    Compact();
}

void World::Compact() {
    if (m_liveHoles > 0) {
        size_t out = 0;
        for (size_t i = 0; i < m_live.size(); ++i) {
            if (Component* c = m_live[i]) {
                c->m_liveIndex = static_cast<int>(out);
                m_live[out++] = c;
            }
        }
        m_live.resize(out);
        m_liveHoles = 0;
    }
    if (m_objectsDirty) {
        size_t out = 0;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            if (m_objects[i]) {
                m_objects[i]->m_worldIndex = static_cast<int>(out);
                m_objects[out++] = std::move(m_objects[i]);
            }
        }
        m_objects.resize(out);
        m_objectsDirty = false;
    }
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : m_objects)
        if (o) ++n;
    return n;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position,
                        const Quaternion& rotation, GameObject* parent) {
    return original.GetWorld().Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject* object) {
    if (object) object->GetWorld().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->GetWorld().Destroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object) object->GetWorld().DestroyImmediate(*object);
}

void DestroyImmediate(Component* component) {
    if (component) component->GetWorld().DestroyImmediate(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->GetWorld().DontDestroyOnLoad(*object);
}

}  // namespace engine
