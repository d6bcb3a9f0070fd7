#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// A UI text label.
class Text : public Component {
    ENGINE_COMPONENT(Text)
  public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text) { m_text.assign(text); }
    void SetNumber(long long value);  // plain decimal digits, no allocation
    Color GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }

  private:
    std::string m_text;
    Color m_color = Color::White();
    float m_fontSize = 48.0f;
};

}  // namespace engine::ui
