/*
 * Builds the nodes that a canvas walk passes down. Root gathers the groups on and above the
 * canvas, then Child places each object in its parent's box and adds that object's own groups. A
 * node thus carries the combined settings of its whole chain, with no second climb.
 */
#include "engine/ui/UITraversal.h"

#include "engine/ui/UIGroup.h"

namespace engine::ui {

namespace {
// Groups only narrow what is inherited: alpha 0.5 inside alpha 0.5 gives 0.25, and a flag turned
// off above stays off. Disabled groups are passed over.
void Apply(const GameObject& object, UITraversal::Node& node) {
    for (const auto& c : object.Components()) {
        const auto* group = dynamic_cast<const UIGroup*>(c.get());
        if (!group || !group->Enabled()) continue;
        node.alpha *= group->Alpha();
        node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
        node.interactable = node.interactable && group->Interactable();
    }
}
}  // namespace

UITraversal::Node UITraversal::Root(const Canvas& canvas) {
    Node node;
    node.object = &canvas.gameObject();
    node.box = RectTransform::CanvasBox(canvas.GetWorld());
    for (const GameObject* o = node.object; o; o = o->transform().Parent())
        Apply(*o, node);
    return node;
}

UITraversal::Node UITraversal::Child(const Node& parent, const GameObject& child,
                                     const Rect* cell) {
    Node node;
    node.object = &child;
    node.box = RectTransform::Place(child, parent.box, cell);
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.interactable = parent.interactable;
    Apply(child, node);
    return node;
}

const GridLayout* UITraversal::GridOf(const GameObject& object) {
    const GridLayout* grid = object.GetComponent<GridLayout>();
    // A disabled grid counts as none, so the children get no cell.
    return grid && grid->Enabled() ? grid : nullptr;
}

bool UITraversal::Skipped(const GameObject& child) {
    return !child.ActiveInHierarchy() || child.GetComponent<Canvas>() != nullptr;
}

}  // namespace engine::ui
