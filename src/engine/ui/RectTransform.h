#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The rectangle of a UI object, laid out from its parent's rectangle:
//
//   anchorMin, anchorMax   corners of an anchor box, as fractions (0..1) of the parent's rect
//   sizeDelta              how much bigger than the anchor box the rect is (reference pixels)
//   pivot                  the point of the rect (0..1 from its bottom left) that is placed...
//   anchoredPosition       ...this far (reference pixels) from the same point of the anchor box
//
// Equal anchors give a fixed-size rect (its size is sizeDelta); anchors apart stretch it with the
// parent. The object's Transform local scale then grows or shrinks the rect about its pivot, and
// everything under it with it (a button's pop). The Transform's position and rotation play no
// part. A UI object without a RectTransform covers its parent's rect; the rect of a canvas is the
// whole field whatever its RectTransform says; the children of a GridLayout take their cells.
//
// A new RectTransform is a 100 x 100 reference-pixel square centred on its parent.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
  public:
    // Where a laid-out object is: its rect in engine screen pixels, and how many screen pixels one
    // of its reference pixels spans (the canvas scale times every local scale on the way down).
    struct Box {
        Rect rect;
        Vec2 scale{1.0f, 1.0f};
    };

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 a) { m_anchorMin = a; }
    void SetAnchorMax(Vec2 a) { m_anchorMax = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 p) { m_pivot = p; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { m_anchoredPosition = p; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 s) { m_sizeDelta = s; }
    // Anchors at the parent's corners and no size delta: the rect covers the parent's.
    void Stretch() {
        SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        m_sizeDelta = {};
        m_anchoredPosition = {};
    }

    // In engine screen pixels (origin at the bottom left of the field, y up), computed now from
    // the chain of parents up to the canvas.
    Rect WorldRect() const;
    Rect ScreenRect() const { return WorldRect(); }

    // Lays `object` out in `parent`: by its RectTransform, or over the whole parent without one;
    // in `cell` (screen pixels) instead when a grid places it. Then applies its local scale.
    static Box Place(const GameObject& object, const Box& parent, const Rect* cell = nullptr);
    // Where `object` is, computed from its canvas (or, outside any canvas, from the field at the
    // canvas scale) down.
    static Box Locate(const GameObject& object);
    // The box of a canvas in `world`: the field at the canvas scale of that world's screen.
    static Box CanvasBox(const World& world);

  private:
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine::ui
