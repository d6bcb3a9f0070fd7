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

// One world's input for the frame being run: game code reads it through its world
// (`GetWorld().GetInput()`); whoever drives the world installs each frame's input before running
// it (the frame driver, a test script).
class Input {
  public:
    int TouchCount() const { return m_frame.touchCount; }
    // The touch at `index`, 0 to TouchCount() - 1.
    Touch GetTouch(int index) const { return m_frame.touches[static_cast<size_t>(index)]; }
    // Mouse buttons 0 to 2 (a button outside the range reads as the nearest).
    bool GetMouseButtonDown(int button) const { return m_frame.mouseDown[Clamp(button)]; }
    bool GetMouseButton(int button) const { return m_frame.mouseHeld[Clamp(button)]; }
    bool GetMouseButtonUp(int button) const { return m_frame.mouseUp[Clamp(button)]; }
    // Screen pixels, origin at the bottom left.
    Vec2 MousePosition() const { return m_frame.mousePosition; }
    bool GetKeyDown(KeyCode key) const {
        return key == KeyCode::Escape ? m_frame.escapeDown : m_frame.f11Down;
    }

    void SetFrame(const InputFrame& frame) { m_frame = frame; }
    const InputFrame& Frame() const { return m_frame; }

  private:
    static size_t Clamp(int button) {
        return static_cast<size_t>(button < 0 ? 0 : (button > 2 ? 2 : button));
    }
    InputFrame m_frame{};
};

// Where each frame's input comes from: the platform's events, a script in tests, or the bot.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Fill(InputFrame& frame) = 0;
};

}  // namespace engine
