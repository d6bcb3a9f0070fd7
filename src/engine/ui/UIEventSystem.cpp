#include "engine/ui/UIEventSystem.h"

#include <array>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::ui {

namespace {

// Each finger and the mouse; one state per world, like the input it reads.
struct Pointer {
    bool used = false;
    int id = 0;  // a touch's finger id, or kMouse
    Ref<Selectable> pressed;
    bool over = false;  // still over the pressed control
    uint64_t seen = 0;  // the last frame that reported it
};

constexpr int kMouse = -1;
constexpr uint64_t kNoFrame = ~uint64_t{0};
struct Pointers : World::ServiceBase {
    std::array<Pointer, InputFrame::kMaxTouches + 1> pointers{};
    uint64_t frame = kNoFrame;
    bool updating = false;
};

Pointer* Find(Pointers& state, int id) {
    for (Pointer& p : state.pointers)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

void Release(Pointer& pointer) {
    Selectable* control = pointer.pressed.Get();
    pointer = Pointer{};
    if (control) control->RefreshTint();
}

void Down(const World& world, Pointers& state, int id, Vec2 position) {
    // A finger id reused before its end was seen: the old press is over.
    if (Pointer* old = Find(state, id)) Release(*old);
    Pointer* slot = nullptr;
    for (Pointer& p : state.pointers) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (!slot) return;
    *slot = Pointer{};
    slot->used = true;
    slot->id = id;
    slot->seen = state.frame;
    Selectable* control = UIEventSystem::ControlAt(world, position);
    if (control && control->IsInteractable()) {
        slot->pressed = control;
        slot->over = true;
        control->RefreshTint();
    }
}

void Held(const World& world, uint64_t frame, Pointer& pointer, Vec2 position) {
    pointer.seen = frame;
    Selectable* control = pointer.pressed.Get();
    if (!control) return;
    const bool over = UIEventSystem::ControlAt(world, position) == control;
    if (over == pointer.over) return;
    pointer.over = over;
    control->RefreshTint();
}

void Up(const World& world, Pointer& pointer, Vec2 position, bool click) {
    Selectable* control = pointer.pressed.Get();
    Release(pointer);
    // The click runs last: its listeners may open and close screens, even destroy the canvas.
    if (click && control && UIEventSystem::ControlAt(world, position) == control &&
        control->IsInteractable())
        control->OnPointerClick();
}

}  // namespace

void UIEventSystem::Reset(World& world) {
    Pointers& state = world.Service<Pointers>();
    for (Pointer& p : state.pointers)
        p = Pointer{};
    // From inside a click (a listener replaced the whole UI) the frame stays done: the new
    // canvases must not see this frame's pointers again.
    if (!state.updating) state.frame = kNoFrame;
}

Selectable* UIEventSystem::ControlAt(const World& world, Vec2 screenPosition) {
    Graphic* hit = UIRaycaster::Raycast(world, screenPosition);
    if (!hit) return nullptr;
    for (const GameObject* o = &hit->gameObject(); o; o = o->transform().Parent())
        for (const auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled()) return s;
    return nullptr;
}

bool UIEventSystem::IsPressed(const Selectable& control) {
    for (const Pointer& p : control.GetWorld().Service<Pointers>().pointers)
        if (p.used && p.over && p.pressed.Get() == &control) return true;
    return false;
}

void UIEventSystem::Update(World& world) {
    Pointers& state = world.Service<Pointers>();
    const uint64_t frame = world.GetTime().FrameCount();
    if (frame == state.frame) return;
    state.frame = frame;
    state.updating = true;
    const InputFrame& input = world.GetInput().Frame();

    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& t = input.touches[static_cast<size_t>(i)];
        Pointer* p = Find(state, t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Down(world, state, t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p) Held(world, frame, *p, t.position);
                break;
            case TouchPhase::Ended:
                if (p) Up(world, *p, t.position, true);
                break;
            case TouchPhase::Canceled:
                if (p) Up(world, *p, t.position, false);
                break;
        }
    }
    // Fingers that vanished without an end press nothing any more.
    for (Pointer& p : state.pointers)
        if (p.used && p.id != kMouse && p.seen != frame) Release(p);

    // The left button; a press and a release in one frame make a click.
    const Vec2 mouse = input.mousePosition;
    if (input.mouseDown[0]) Down(world, state, kMouse, mouse);
    if (Pointer* p = Find(state, kMouse)) {
        if (input.mouseUp[0])
            Up(world, *p, mouse, true);
        else if (input.mouseHeld[0])
            Held(world, frame, *p, mouse);
        else if (!input.mouseDown[0])
            Release(*p);  // let go without a release seen
    }
    state.updating = false;
}

}  // namespace engine::ui
