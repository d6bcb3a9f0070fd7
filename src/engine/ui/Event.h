#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A UI event (a click, a value change) with two sets of listeners: the ones the scene builder
// binds when it wires the menus, and the ones game code adds while it runs. RemoveAllListeners
// drops only the second set, so a screen that rebinds its buttons on every opening never loses
// the wiring the scene made. Invoke calls the scene's listeners first, each set in the order added.
//
// Listeners are added at set-up, never per frame, so std::function's occasional allocation is
// harmless here. A listener added or removed while the event is being invoked takes effect after
// that invocation: the running one calls exactly the listeners that were there when it started.
//
// Copying a component copies its events with their listeners (Instantiate does this). A listener
// that captures engine::Ref values follows the copy, because Instantiate moves references into
// the copied tree; one that captures a raw pointer still points at the original afterwards.
// Prefer listeners that capture Refs, or that are handed what they need as an argument.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy starts idle: an invocation in progress on the original is not the copy's.
    Event(const Event& other) : m_scene(other.m_scene), m_runtime(other.m_runtime) {}
    Event& operator=(const Event& other) {
        if (this != &other && m_invoking == 0) {
            m_scene = other.m_scene;
            m_runtime = other.m_runtime;
        }
        return *this;
    }

    void AddSceneListener(Listener listener) {
        if (!listener) return;
        if (m_invoking > 0)
            m_pendingScene.push_back(std::move(listener));
        else
            m_scene.push_back(std::move(listener));
    }
    void AddListener(Listener listener) {
        if (!listener) return;
        if (m_invoking > 0)
            m_pendingRuntime.push_back(std::move(listener));
        else
            m_runtime.push_back(std::move(listener));
    }
    void RemoveAllListeners() {
        if (m_invoking > 0) {
            m_clearPending = true;
            m_pendingRuntime.clear();
        } else {
            m_runtime.clear();
        }
    }

    size_t SceneListenerCount() const { return m_scene.size() + m_pendingScene.size(); }
    size_t ListenerCount() const {
        return (m_clearPending ? 0 : m_runtime.size()) + m_pendingRuntime.size();
    }

    void Invoke(Args... args) {
        {
            Guard guard(*this);
            // By index: the vectors do not change while m_invoking is set, but a nested Invoke
            // from inside a listener is allowed and walks them too.
            for (size_t i = 0; i < m_scene.size(); ++i)
                m_scene[i](args...);
            for (size_t i = 0; i < m_runtime.size(); ++i)
                m_runtime[i](args...);
        }
        if (m_invoking == 0) ApplyPending();
    }

  private:
    struct Guard {
        explicit Guard(Event& e) : event(e) { ++event.m_invoking; }
        ~Guard() { --event.m_invoking; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Event& event;
    };

    void ApplyPending() {
        if (m_clearPending) m_runtime.clear();
        m_clearPending = false;
        for (Listener& l : m_pendingScene)
            m_scene.push_back(std::move(l));
        for (Listener& l : m_pendingRuntime)
            m_runtime.push_back(std::move(l));
        m_pendingScene.clear();
        m_pendingRuntime.clear();
    }

    std::vector<Listener> m_scene;
    std::vector<Listener> m_runtime;
    std::vector<Listener> m_pendingScene;
    std::vector<Listener> m_pendingRuntime;
    int m_invoking = 0;
    bool m_clearPending = false;
};

}  // namespace engine::ui
