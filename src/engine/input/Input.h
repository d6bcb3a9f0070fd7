#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};  // screen pixels, origin at the bottom left, y up
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, F11 };

// Everything the player did in one frame, as the platform backend (or a test script) saw it.
struct InputFrame {
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    std::array<Touch, kMaxTouches> touches{};
    int touchCount = 0;
    std::array<bool, kMouseButtons> mouseDown{};
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseUp{};
    Vec2 mousePosition{};
    bool escapeDown = false;
    bool f11Down = false;

    void AddTouch(int fingerId, Vec2 position, TouchPhase phase) {
        if (touchCount < kMaxTouches)
            touches[static_cast<size_t>(touchCount++)] = {fingerId, position, phase};
    }
};

// Read access for game code; the frame loop installs each frame's input.
class Input {
  public:
    static int TouchCount() { return s_frame.touchCount; }
    static Touch GetTouch(int index) { return s_frame.touches[static_cast<size_t>(index)]; }
    static bool GetMouseButtonDown(int button) { return s_frame.mouseDown[Clamp(button)]; }
    static bool GetMouseButton(int button) { return s_frame.mouseHeld[Clamp(button)]; }
    static bool GetMouseButtonUp(int button) { return s_frame.mouseUp[Clamp(button)]; }
    static Vec2 MousePosition() { return s_frame.mousePosition; }
    static bool GetKeyDown(KeyCode key) {
        return key == KeyCode::Escape ? s_frame.escapeDown : s_frame.f11Down;
    }

    static void SetFrame(const InputFrame& frame) { s_frame = frame; }
    static const InputFrame& Frame() { return s_frame; }

  private:
    static size_t Clamp(int button) {
        return static_cast<size_t>(button < 0 ? 0 : (button > 2 ? 2 : button));
    }
    static inline InputFrame s_frame{};
};

// Where each frame's input comes from: the platform's events, a script in tests, or the bot.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Fill(InputFrame& frame) = 0;
};

}  // namespace engine
