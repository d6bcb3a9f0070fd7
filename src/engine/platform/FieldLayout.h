#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Where the game's 9:16 field sits inside the window: as large as fits, centred, with black bars
// on the two other sides. Output pixels have their origin at the top left of the window, y down;
// field pixels (the engine's screen coordinates) have theirs at the bottom left of the field, y up.
class FieldLayout {
  public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;
    // The field in world units: the game's camera shows kWorldHalfHeight above and below its
    // centre, the full-field pictures are painted to that size, and the 9:16 shape gives the
    // half width (4.5).
    static constexpr float kWorldHalfHeight = 8.0f;
    static constexpr float kWorldHalfWidth =
        kWorldHalfHeight * static_cast<float>(kAspectWidth) / static_cast<float>(kAspectHeight);

    FieldLayout() = default;
    FieldLayout(int outputWidth, int outputHeight);
    bool operator==(const FieldLayout&) const = default;

    int OutputWidth() const { return m_outputWidth; }
    int OutputHeight() const { return m_outputHeight; }
    // The field's rectangle in output pixels.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A point in output pixels (fractional: the centre of pixel (i, j) is (i + 0.5, j + 0.5)).
    Vec2 OutputToField(Vec2 output) const {
        return {output.x - static_cast<float>(m_x), static_cast<float>(m_y + m_height) - output.y};
    }
    // Where a pointer at `output` touches the field: the same point, pulled in to the field's
    // nearest edge when it lies in a bar. A finger cannot leave a phone's screen, and the game
    // must not follow a pointer out into the bars (the cannon would move and fire out of sight).
    Vec2 PointerToField(Vec2 output) const {
        const Vec2 p = OutputToField(output);
        const float w = static_cast<float>(m_width);
        const float h = static_cast<float>(m_height);
        return {p.x < 0.0f ? 0.0f : (p.x > w ? w : p.x), p.y < 0.0f ? 0.0f : (p.y > h ? h : p.y)};
    }
    Vec2 FieldToOutput(Vec2 field) const {
        return {field.x + static_cast<float>(m_x), static_cast<float>(m_y + m_height) - field.y};
    }

  private:
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
