/*
 * Computes a UI object's screen box on demand by walking up to its canvas, or to the topmost
 * parent, and laying out each level on the way back down. Locate does the walk and picks a grid
 * cell where one applies; Place turns one parent box into one child box. Nothing is cached here,
 * so each call costs the whole chain of parents.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"

namespace engine::ui {

RectTransform::Box RectTransform::CanvasBox(const World& world) {
    const float scale = Canvas::ScaleFactor(world);
    return {Canvas::ScreenRect(world), {scale, scale}};
}

RectTransform::Box RectTransform::Place(const GameObject& object, const Box& parent,
                                        const Rect* cell) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const Vec2 pivot = rt ? rt->m_pivot : Vec2{0.5f, 0.5f};
    Rect r;
    // A cell is already in screen pixels, so it is taken as it is; the object's own pivot still
    // matters for the local scale below.
    if (cell) {
        r = *cell;
    } else if (rt) {
        const Rect& p = parent.rect;
        const float ax0 = p.x + p.width * rt->m_anchorMin.x;
        const float ax1 = p.x + p.width * rt->m_anchorMax.x;
        const float ay0 = p.y + p.height * rt->m_anchorMin.y;
        const float ay1 = p.y + p.height * rt->m_anchorMax.y;
        r.width = (ax1 - ax0) + rt->m_sizeDelta.x * parent.scale.x;
        r.height = (ay1 - ay0) + rt->m_sizeDelta.y * parent.scale.y;
        // The pivot point is placed first and the corner derived from it. With a parent at x 0,
        // 540 wide, scale 0.5 and a default RectTransform: ax0 = ax1 = 270, width 50, px 270, so x
        // is 245.
        const float px = ax0 + (ax1 - ax0) * pivot.x + rt->m_anchoredPosition.x * parent.scale.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + rt->m_anchoredPosition.y * parent.scale.y;
        r.x = px - r.width * pivot.x;
        r.y = py - r.height * pivot.y;
    } else {
        r = parent.rect;
    }

    // The local scale grows the rect about its pivot. A mirroring scale is taken as its size:
    // UI rects are never drawn mirrored.
    const Vec3 local = object.transform().LocalScale();
    const float sx = std::fabs(local.x);
    const float sy = std::fabs(local.y);
    Box box;
    box.scale = {parent.scale.x * sx, parent.scale.y * sy};
    if (sx != 1.0f || sy != 1.0f) {
        // The pivot's screen position must be taken before the size changes, as it is what stays
        // put: x 490, width 100, pivot 0.5 and scale 1.2 give px 540, width 120, x 480.
        const float px = r.x + r.width * pivot.x;
        const float py = r.y + r.height * pivot.y;
        r.width *= sx;
        r.height *= sy;
        r.x = px - r.width * pivot.x;
        r.y = py - r.height * pivot.y;
    }
    box.rect = r;
    return box;
}

RectTransform::Box RectTransform::Locate(const GameObject& object) {
    const GameObject* parent = object.transform().Parent();
    // Ends the recursion; a nested canvas stops here too, so nothing above it affects its box.
    if (!parent || object.GetComponent<Canvas>()) return CanvasBox(object.GetWorld());
    const Box parentBox = Locate(*parent);
    const GridLayout* grid = parent->GetComponent<GridLayout>();
    // An inactive object has no cell and falls through to its own anchors.
    if (grid && grid->Enabled() && object.ActiveSelf()) {
        int index = 0;
        // Counts only active siblings ahead of the object, so hidden ones leave no gap: with the
        // second child hidden, the third gets index 1.
        for (const GameObject* sibling : parent->transform().Children()) {
            if (sibling == &object) break;
            if (sibling->ActiveSelf()) ++index;
        }
        const Rect cell = grid->CellRect(index, parentBox);
        return Place(object, parentBox, &cell);
    }
    return Place(object, parentBox);
}

Rect RectTransform::WorldRect() const {
    return Locate(gameObject()).rect;
}

}  // namespace engine::ui
