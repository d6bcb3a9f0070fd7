#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::ui {

namespace {
constexpr size_t kReservedCanvases = 16;

// A world's canvases: the live ones in drawing order, how many are awake, and the count that
// orders equal sorting orders.
struct CanvasList : World::ServiceBase {
    CanvasList() { live.reserve(kReservedCanvases); }
    std::vector<const Canvas*> live;
    int awake = 0;
    uint64_t nextSequence = 0;
};
}  // namespace

Canvas::Canvas() = default;

Canvas::Canvas(const Canvas& other) : Component(other), m_sortingOrder(other.m_sortingOrder) {}

Canvas::~Canvas() {
    // The world tears down without callbacks when the engine goes: the registry must not keep a
    // dangling canvas, nor the event system a hook into a UI that no longer exists.
    Unlist();
    Release();
}

float Canvas::ScaleFactor(const World& world) {
    return static_cast<float>(world.GetScreen().Width()) / kReferenceWidth;
}

Rect Canvas::ScreenRect(const World& world) {
    const Screen& screen = world.GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

const std::vector<const Canvas*>& Canvas::Canvases(const World& world) {
    return world.Service<CanvasList>().live;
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
    CanvasList& list = GetWorld().Service<CanvasList>();
    m_sequence = list.nextSequence++;
    if (list.awake++ == 0) {
        // A new UI: whatever the pointers pressed in an earlier one is gone.
        UIEventSystem::Reset(GetWorld());
        UIRaycaster::Install(GetWorld());
    }
}

void Canvas::OnEnable() {
    Insert();
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Update() {
    UIEventSystem::Update(GetWorld());
}

void Canvas::OnDestroy() {
    Unlist();
    Release();
}

void Canvas::Insert() {
    if (m_listed) return;
    std::vector<const Canvas*>& live = GetWorld().Service<CanvasList>().live;
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->m_sequence < b->m_sequence;
    };
    live.insert(std::upper_bound(live.begin(), live.end(), this, before), this);
    m_listed = true;
}

void Canvas::Unlist() {
    if (!m_listed) return;
    std::erase(GetWorld().Service<CanvasList>().live, this);
    m_listed = false;
}

void Canvas::Release() {
    if (!m_counted) return;
    m_counted = false;
    if (--GetWorld().Service<CanvasList>().awake == 0) UIRaycaster::Uninstall(GetWorld());
}

}  // namespace engine::ui
