#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::ui {

namespace {
constexpr size_t kReservedCanvases = 16;
}

Canvas::Canvas() : m_sequence(s_nextSequence++) {}

Canvas::Canvas(const Canvas& other)
    : Component(other), m_sortingOrder(other.m_sortingOrder), m_sequence(s_nextSequence++) {}

Canvas::~Canvas() {
    // The world tears down without callbacks when the engine goes: the registry must not keep a
    // dangling canvas, nor the event system a hook into a UI that no longer exists.
    Unlist();
    Release();
}

float Canvas::ScaleFactor() {
    return static_cast<float>(Screen::Width()) / kReferenceWidth;
}

Rect Canvas::ScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    if (m_listed) {
        Unlist();
        Insert();
    }
}

void Canvas::Awake() {
    if (m_counted) return;
    m_counted = true;
    if (s_awake++ == 0) {
        // A new UI: whatever the pointers pressed in an earlier one is gone.
        UIEventSystem::Reset();
        UIRaycaster::Install();
    }
}

void Canvas::OnEnable() {
    Insert();
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Update() {
    UIEventSystem::Update();
}

void Canvas::OnDestroy() {
    Unlist();
    Release();
}

void Canvas::Insert() {
    if (m_listed) return;
    if (s_live.capacity() == 0) s_live.reserve(kReservedCanvases);
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_sequence < b->m_sequence;
    };
    s_live.insert(std::upper_bound(s_live.begin(), s_live.end(), this, before), this);
    m_listed = true;
}

void Canvas::Unlist() {
    if (!m_listed) return;
    std::erase(s_live, this);
    m_listed = false;
}

void Canvas::Release() {
    if (!m_counted) return;
    m_counted = false;
    if (--s_awake == 0) UIRaycaster::Uninstall();
}

}  // namespace engine::ui
