/*
 * Finds the topmost target by walking the canvases from the back of their list and stopping at the
 * first graphic that accepts the point. The enter test prunes whole subtrees, while the visit test
 * looks at one object's rectangle and graphics. The hook given to the world's event system runs
 * this same search.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITraversal.h"

namespace engine::ui {

Graphic* UIRaycaster::Raycast(const World& world, Vec2 screenPosition) {
    const auto& canvases = Canvas::Canvases(world);
    Graphic* hit = nullptr;
    for (size_t i = canvases.size(); i-- > 0;) {
        auto enter = [&](const UITraversal::Node& node) {
            return node.blocksRaycasts && node.interactable;
        };
        auto visit = [&](const UITraversal::Node& node) {
            // Tests this object's own rectangle only: its children were tried first, even where
            // they stick out of it.
            if (!node.box.rect.Contains(screenPosition)) return false;
            const auto& components = node.object->Components();
            // The last graphic of an object is drawn last, so it is the one on top.
            for (size_t c = components.size(); c-- > 0;) {
                auto* g = dynamic_cast<Graphic*>(components[c].get());
                if (g && g->Enabled() && g->RaycastTarget()) {
                    hit = g;
                    return true;
                }
            }
            return false;
        };
        if (UITraversal::WalkTopmostFirst(*canvases[i], enter, visit)) return hit;
    }
    return nullptr;
}

void UIRaycaster::Install(World& world) {
    // The hook keeps a reference to the world, so it must not be called after the world is gone.
    world.GetEventSystem().SetRaycastHook(
        [&world](Vec2 p) { return Raycast(world, p) != nullptr; });
}

void UIRaycaster::Uninstall(World& world) {
    world.GetEventSystem().SetRaycastHook(nullptr);
}

}  // namespace engine::ui
