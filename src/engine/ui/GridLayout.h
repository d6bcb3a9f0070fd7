#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Places the active children of its object in a grid, in child order: rows of `ColumnCount`
// cells from the top left corner of its rect (inside the padding), left to right, then down.
// The cells are computed whenever a rect is, so a child added, removed, shown or hidden moves
// the others at once; a child's own anchors, position and size are ignored while it is in a grid
// (its local scale still applies, about its pivot).
class GridLayout : public Component {
    ENGINE_COMPONENT(GridLayout)
  public:
    // Reference pixels.
    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { m_cellSize = size; }
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing) { m_spacing = spacing; }
    int ColumnCount() const { return m_columns; }
    void SetColumnCount(int columns) { m_columns = columns < 1 ? 1 : columns; }
    // Reference pixels between the rect's edges and the cells.
    void SetPadding(float left, float top) { m_padding = {left, top}; }
    Vec2 Padding() const { return m_padding; }

    // The rect of cell `index` (0 at the top left) inside a grid object laid out at `box`.
    Rect CellRect(int index, const RectTransform::Box& box) const;

  private:
    Vec2 m_cellSize{100.0f, 100.0f};
    Vec2 m_spacing{};
    Vec2 m_padding{};
    int m_columns = 2;
};

}  // namespace engine::ui
