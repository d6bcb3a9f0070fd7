#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Walks the objects of one canvas with their layout and the settings of the UI groups above
// them, so that drawing and hit testing agree on where everything is. Drawing order is the
// hierarchy: a parent before its children, children in order. The canvas's own object comes
// first; inactive objects and nested canvases (with everything under them) are left out.
// Allocates nothing.
class UITraversal {
  public:
    struct Node {
        const GameObject* object = nullptr;
        RectTransform::Box box;
        float alpha = 1.0f;          // every group's alpha, multiplied
        bool blocksRaycasts = true;  // every group blocks raycasts
        bool interactable = true;    // every group is interactable
    };

    // The canvas's own object, with the groups on it and above it.
    static Node Root(const Canvas& canvas);
    // `child` laid out under `parent` (in `cell` when a grid places it).
    static Node Child(const Node& parent, const GameObject& child, const Rect* cell);

    // Drawing order. `visit(const Node&)` returns whether to go on into the node's children.
    template <class Visit>
    static void Walk(const Canvas& canvas, Visit&& visit) {
        const Node root = Root(canvas);
        WalkFrom(root, visit);
    }

    // Reverse drawing order, topmost first: children (last first) before their parent.
    // `enter(const Node&)` returns whether to look into a node at all (itself and below);
    // `visit(const Node&)` returns true to stop. True if a visit stopped the walk.
    template <class Enter, class Visit>
    static bool WalkTopmostFirst(const Canvas& canvas, Enter&& enter, Visit&& visit) {
        const Node root = Root(canvas);
        return BackFrom(root, enter, visit);
    }

  private:
    static const GridLayout* GridOf(const GameObject& object);
    static bool Skipped(const GameObject& child);

    template <class Visit>
    static void WalkFrom(const Node& node, Visit& visit) {
        if (!visit(node)) return;
        const GridLayout* grid = GridOf(*node.object);
        int cellIndex = 0;
        for (const GameObject* child : node.object->transform().Children()) {
            const bool counts = child->ActiveSelf();
            if (!Skipped(*child)) {
                Rect cell;
                if (grid) cell = grid->CellRect(cellIndex, node.box);
                WalkFrom(Child(node, *child, grid ? &cell : nullptr), visit);
            }
            if (counts) ++cellIndex;
        }
    }

    template <class Enter, class Visit>
    static bool BackFrom(const Node& node, Enter& enter, Visit& visit) {
        if (!enter(node)) return false;
        const GridLayout* grid = GridOf(*node.object);
        const auto& children = node.object->transform().Children();
        int cellIndex = 0;
        if (grid)
            for (const GameObject* child : children)
                if (child->ActiveSelf()) ++cellIndex;
        for (size_t i = children.size(); i-- > 0;) {
            const GameObject& child = *children[i];
            if (child.ActiveSelf()) --cellIndex;
            if (Skipped(child)) continue;
            Rect cell;
            if (grid) cell = grid->CellRect(cellIndex, node.box);
            if (BackFrom(Child(node, child, grid ? &cell : nullptr), enter, visit)) return true;
        }
        return visit(node);
    }
};

}  // namespace engine::ui
