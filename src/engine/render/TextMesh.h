#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A text label in the world, centred on its object. `CharacterSize` is the height of a line in
// world units before the transform's scale.
class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)
  public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text) { m_text.assign(text); }
    Color GetColor() const { return m_color; }
    void SetColor(const Color& c) { m_color = c; }
    float CharacterSize() const { return m_characterSize; }
    void SetCharacterSize(float size) { m_characterSize = size; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool Outline() const { return m_outline; }
    void SetOutline(bool outline) { m_outline = outline; }
    // Drawn level whatever its object's rotation: numbers on rolling blocks stay readable.
    bool KeepUpright() const { return m_keepUpright; }
    void SetKeepUpright(bool upright) { m_keepUpright = upright; }

  private:
    std::string m_text;
    Color m_color = Color::White();
    float m_characterSize = 0.5f;
    int m_sortingOrder = 10;
    bool m_outline = true;
    bool m_keepUpright = false;
};

}  // namespace engine
