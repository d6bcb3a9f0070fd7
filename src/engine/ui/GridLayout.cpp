/*
 * Turns a cell index into a screen rectangle, working in reference pixels and scaling at the end.
 */
#include "engine/ui/GridLayout.h"

namespace engine::ui {

Rect GridLayout::CellRect(int index, const RectTransform::Box& box) const {
    const int column = index % m_columns;
    const int row = index / m_columns;
    const float left = m_padding.x + static_cast<float>(column) * (m_cellSize.x + m_spacing.x);
    const float top = m_padding.y + static_cast<float>(row) * (m_cellSize.y + m_spacing.y);
    Rect r;
    r.width = m_cellSize.x * box.scale.x;
    r.height = m_cellSize.y * box.scale.y;
    r.x = box.rect.x + left * box.scale.x;
    // Rows count down but y points up: at scale 1, top 110 and height 100 give YMax - 210.
    r.y = box.rect.YMax() - top * box.scale.y - r.height;
    return r;
}

}  // namespace engine::ui
