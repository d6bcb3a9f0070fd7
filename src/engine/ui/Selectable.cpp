/*
 * Decides whether a control can be used and tints its graphic to match. The setters here end in
 * RefreshTint, which works the tint out afresh from the current state instead of tracking changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!m_interactable || !IsActiveAndEnabled()) return false;
    // Starts at the control's own object, so a group there counts as well; a single enabled,
    // non-interactable group on the way up is enough to block it.
    for (const GameObject* o = &gameObject(); o; o = o->transform().Parent())
        for (const auto& c : o->Components())
            if (const auto* group = dynamic_cast<const UIGroup*>(c.get()))
                if (group->Enabled() && !group->Interactable()) return false;
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = m_target.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before m_target changes, while TargetGraphic still finds the old graphic, which
    // would otherwise keep its tint.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetStateTint(Color::White());
    m_target = graphic;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Tested first, so a control disabled while held down shows the disabled tint.
    if (!IsInteractable())
        g->SetStateTint(m_disabledTint);
    else if (UIEventSystem::IsPressed(*this))
        g->SetStateTint(m_pressedTint);
    else
        g->SetStateTint(Color::White());
}

void Selectable::OnDisable() {
    // Hidden or switched off, it is not drawn pressed when it comes back.
    if (Graphic* g = TargetGraphic()) g->SetStateTint(Color::White());
}

}  // namespace engine::ui
