#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A UI text label, placed inside its rectangle by its alignment. The text may run past the
// rectangle: labels are sized for their longest value rather than wrapped, except those told to
// shrink, whose values (gold, prices) have no longest one. Lines of a multi-line text are centred
// on each other.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    // Labels let pointers through unless told otherwise: a score over the field must not swallow
    // the tap that starts the level, and a button's caption lies on the button's own picture.
    Text() : Graphic(false) {}

    const std::string& GetText() const { return m_text; }
    // Not assign(): GCC 12 at -O3 reads assigning a short literal as an overlapping copy and
    // warns. Clearing and appending keeps the buffer all the same.
    void SetText(std::string_view text) {
        m_text.clear();
        m_text.append(text);
    }
    void SetNumber(long long value);  // plain decimal digits, no allocation

    // The size of the font in reference pixels (one em), scaled with the canvas.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }

    HorizontalAlign GetHorizontalAlign() const { return m_horizontal; }
    VerticalAlign GetVerticalAlign() const { return m_vertical; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }

    // A dark outline around the letters, for labels over a busy picture.
    bool Outline() const { return m_outline; }
    void SetOutline(bool outline) { m_outline = outline; }

    // Past its rectangle less kFitMargin on each side, a shrinking label draws smaller, so that a
    // number of any size stays inside its tile. Off by default: a fixed caption is laid out to
    // fit at its own size.
    static constexpr float kFitMargin = 16.0f;  // reference pixels
    bool ShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }
    // The factor (at most 1) a label drawn `textWidth` wide in a rectangle `boxWidth` wide is
    // scaled by, both in the same pixels, with `margin` the fit margin in those pixels.
    float FitScale(float textWidth, float boxWidth, float margin) const {
        const float room = boxWidth - 2.0f * margin;
        if (!m_shrinkToFit || textWidth <= room || textWidth <= 0.0f) return 1.0f;
        return room > 0.0f ? room / textWidth : 0.0f;
    }

  private:
    std::string m_text;
    float m_fontSize = 48.0f;
    HorizontalAlign m_horizontal = HorizontalAlign::Center;
    VerticalAlign m_vertical = VerticalAlign::Middle;
    bool m_outline = false;
    bool m_shrinkToFit = false;
};

}  // namespace engine::ui
