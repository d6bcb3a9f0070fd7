#pragma once

#include <array>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"

namespace engine {

// Turns a window system's pointer events (mouse buttons, fingers) into the per-frame view the
// game reads: presses and releases seen for exactly one frame, fingers with small stable ids and
// a phase. A press and release that arrive within one frame are split over two frames, so a quick
// tap is never lost by code that looks for "down" and "up" on different frames.
class PointerTracker {
  public:
    // The window system's identity of a finger: its device and its finger number on it.
    struct FingerKey {
        int64_t device = 0;
        int64_t finger = 0;
        bool operator==(const FingerKey&) const = default;
    };

    // Starts a frame: ended touches go, the rest turn stationary until they move, and presses
    // held back from the last frame are released.
    void BeginFrame();

    void MouseButton(int button, bool down);
    void MouseMoved(Vec2 position) { m_mousePosition = position; }
    void FingerDown(FingerKey key, Vec2 position);
    void FingerMoved(FingerKey key, Vec2 position);
    void FingerUp(FingerKey key, Vec2 position);
    // The window lost focus: every finger is cancelled and every button released.
    void CancelAll();

    // Writes the touches and mouse state of this frame into `frame` (its other fields untouched).
    void Fill(InputFrame& frame) const;

  private:
    struct Finger {
        bool used = false;
        bool hasNext = false;  // ends next frame (it began this one)
        FingerKey key{};
        Vec2 position{};
        TouchPhase phase = TouchPhase::Began;
        TouchPhase next = TouchPhase::Ended;
    };
    static bool Live(const Finger& f) {
        return f.used && !f.hasNext && f.phase != TouchPhase::Ended &&
               f.phase != TouchPhase::Canceled;
    }
    Finger* FindLive(FingerKey key);
    void Finish(Finger& finger, TouchPhase phase);

    std::array<Finger, InputFrame::kMaxTouches> m_fingers{};
    std::array<bool, InputFrame::kMouseButtons> m_down{};
    std::array<bool, InputFrame::kMouseButtons> m_held{};
    std::array<bool, InputFrame::kMouseButtons> m_up{};
    std::array<bool, InputFrame::kMouseButtons> m_releaseNext{};
    Vec2 m_mousePosition{};
};

}  // namespace engine
