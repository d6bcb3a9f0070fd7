#include "engine/ui/UIEventSystem.h"

#include <array>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::ui {

namespace {

// Each finger and the mouse; one state for the app, like the input it reads.
struct Pointer {
    bool used = false;
    int id = 0;  // a touch's finger id, or kMouse
    Ref<Selectable> pressed;
    bool over = false;  // still over the pressed control
    uint64_t seen = 0;  // the last frame that reported it
};

constexpr int kMouse = -1;
constexpr uint64_t kNoFrame = ~uint64_t{0};
std::array<Pointer, InputFrame::kMaxTouches + 1> s_pointers{};
uint64_t s_frame = kNoFrame;
bool s_updating = false;

Pointer* Find(int id) {
    for (Pointer& p : s_pointers)
        if (p.used && p.id == id) return &p;
    return nullptr;
}

void Release(Pointer& pointer) {
    Selectable* control = pointer.pressed.Get();
    pointer = Pointer{};
    if (control) control->RefreshTint();
}

void Down(int id, Vec2 position) {
    // A finger id reused before its end was seen: the old press is over.
    if (Pointer* old = Find(id)) Release(*old);
    Pointer* slot = nullptr;
    for (Pointer& p : s_pointers) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (!slot) return;
    *slot = Pointer{};
    slot->used = true;
    slot->id = id;
    slot->seen = s_frame;
    Selectable* control = UIEventSystem::ControlAt(position);
    if (control && control->IsInteractable()) {
        slot->pressed = control;
        slot->over = true;
        control->RefreshTint();
    }
}

void Held(Pointer& pointer, Vec2 position) {
    pointer.seen = s_frame;
    Selectable* control = pointer.pressed.Get();
    if (!control) return;
    const bool over = UIEventSystem::ControlAt(position) == control;
    if (over == pointer.over) return;
    pointer.over = over;
    control->RefreshTint();
}

void Up(Pointer& pointer, Vec2 position, bool click) {
    Selectable* control = pointer.pressed.Get();
    Release(pointer);
    // The click runs last: its listeners may open and close screens, even destroy the canvas.
    if (click && control && UIEventSystem::ControlAt(position) == control &&
        control->IsInteractable())
        control->OnPointerClick();
}

}  // namespace

void UIEventSystem::Reset() {
    for (Pointer& p : s_pointers)
        p = Pointer{};
    // From inside a click (a listener replaced the whole UI) the frame stays done: the new
    // canvases must not see this frame's pointers again.
    if (!s_updating) s_frame = kNoFrame;
}

Selectable* UIEventSystem::ControlAt(Vec2 screenPosition) {
    Graphic* hit = UIRaycaster::Raycast(screenPosition);
    if (!hit) return nullptr;
    for (const GameObject* o = &hit->gameObject(); o; o = o->transform().Parent())
        for (const auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled()) return s;
    return nullptr;
}

bool UIEventSystem::IsPressed(const Selectable& control) {
    for (const Pointer& p : s_pointers)
        if (p.used && p.over && p.pressed.Get() == &control) return true;
    return false;
}

void UIEventSystem::Update() {
    const uint64_t frame = Time::FrameCount();
    if (frame == s_frame) return;
    s_frame = frame;
    s_updating = true;
    const InputFrame& input = Input::Frame();

    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& t = input.touches[static_cast<size_t>(i)];
        Pointer* p = Find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Down(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p) Held(*p, t.position);
                break;
            case TouchPhase::Ended:
                if (p) Up(*p, t.position, true);
                break;
            case TouchPhase::Canceled:
                if (p) Up(*p, t.position, false);
                break;
        }
    }
    // Fingers that vanished without an end press nothing any more.
    for (Pointer& p : s_pointers)
        if (p.used && p.id != kMouse && p.seen != frame) Release(p);

    // The left button; a press and a release in one frame make a click.
    const Vec2 mouse = input.mousePosition;
    if (input.mouseDown[0]) Down(kMouse, mouse);
    if (Pointer* p = Find(kMouse)) {
        if (input.mouseUp[0])
            Up(*p, mouse, true);
        else if (input.mouseHeld[0])
            Held(*p, mouse);
        else if (!input.mouseDown[0])
            Release(*p);  // let go without a release seen
    }
    s_updating = false;
}

}  // namespace engine::ui
