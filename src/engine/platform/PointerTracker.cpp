/*
 * Keeps a fixed table of finger slots and per-button flags that pointer events change and Fill
 * copies out. Each frame needs BeginFrame first, then the events, then Fill: BeginFrame retires
 * what the last Fill showed and applies the releases held over from it. An end that meets a press
 * from the same frame is parked, in hasNext for a finger and in m_releaseNext for a button, so the
 * press is reported first.
 */
#include "engine/platform/PointerTracker.h"

namespace engine {

void PointerTracker::BeginFrame() {
    for (Finger& f : m_fingers) {
        if (!f.used) continue;
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
            f = Finger{};
        } else if (f.hasNext) {
            f.phase = f.next;
            f.hasNext = false;
        } else {
            f.phase = TouchPhase::Stationary;
        }
    }
    for (size_t b = 0; b < m_down.size(); ++b) {
        m_down[b] = false;
        m_up[b] = false;
        if (m_releaseNext[b]) {
            m_releaseNext[b] = false;
            m_held[b] = false;
            m_up[b] = true;
        }
    }
}

void PointerTracker::MouseButton(int button, bool down) {
    if (button < 0 || button >= InputFrame::kMouseButtons) return;
    const auto b = static_cast<size_t>(button);
    if (down) {
        // Also drops a second press while a release is parked: down, up, down within one frame
        // gives one press, then an up in the next frame.
        if (m_held[b]) return;
        m_down[b] = true;
        m_held[b] = true;
        return;
    }
    if (!m_held[b] || m_releaseNext[b]) return;
    if (m_down[b]) {
        m_releaseNext[b] = true;
    } else {
        m_held[b] = false;
        m_up[b] = true;
    }
}

PointerTracker::Finger* PointerTracker::FindLive(FingerKey key) {
    // A finger whose end is parked no longer matches, so the same key pressed again in that frame
    // takes another slot and id.
    for (Finger& f : m_fingers)
        if (Live(f) && f.key == key) return &f;
    return nullptr;
}

void PointerTracker::FingerDown(FingerKey key, Vec2 position) {
    if (FindLive(key)) {
        FingerMoved(key, position);
        return;
    }
    // The lowest free id, as phones number fingers; an eleventh finger is ignored.
    for (Finger& f : m_fingers) {
        if (f.used) continue;
        f = Finger{};
        f.used = true;
        f.key = key;
        f.position = position;
        f.phase = TouchPhase::Began;
        return;
    }
}

void PointerTracker::FingerMoved(FingerKey key, Vec2 position) {
    Finger* f = FindLive(key);
    if (!f) return;
    f->position = position;
    // A finger that moves in its first frame stays Began, so the press is not hidden.
    if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
}

void PointerTracker::Finish(Finger& f, TouchPhase phase) {
    if (f.phase == TouchPhase::Began) {
        f.hasNext = true;
        f.next = phase;
    } else {
        f.phase = phase;
    }
}

void PointerTracker::FingerUp(FingerKey key, Vec2 position) {
    Finger* f = FindLive(key);
    if (!f) return;
    f->position = position;
    Finish(*f, TouchPhase::Ended);
}

void PointerTracker::CancelAll() {
    for (Finger& f : m_fingers) {
        // An end already parked becomes a cancel here, because Live skips such fingers and Finish
        // would not reach them.
        if (f.used && f.hasNext) f.next = TouchPhase::Canceled;
        if (Live(f)) Finish(f, TouchPhase::Canceled);
    }
    for (int b = 0; b < InputFrame::kMouseButtons; ++b)
        MouseButton(b, false);
}

void PointerTracker::Fill(InputFrame& frame) const {
    frame.touchCount = 0;
    for (size_t id = 0; id < m_fingers.size(); ++id) {
        const Finger& f = m_fingers[id];
        if (f.used) frame.AddTouch(static_cast<int>(id), f.position, f.phase);
    }
    frame.mouseDown = m_down;
    frame.mouseHeld = m_held;
    frame.mouseUp = m_up;
    frame.mousePosition = m_mousePosition;
}

}  // namespace engine
