/*
 * Creates child UI objects at a fixed point of their parent and puts outlined text on them.
 */
#include "scenes/UiBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

using engine::GameObject;

GameObject* UiObject(const char* name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 pivot,
                     engine::Vec2 position, engine::Vec2 size) {
    // The parent supplies the world the object is created in, so it must not be null.
    GameObject* o = parent->GetWorld().Create(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the size delta is the object's whole size, whatever the
    // parent's size.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return o;
}

engine::ui::Text* UiLabel(GameObject& object, float fontSize,
                          engine::ui::Text::HorizontalAlign align) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(align, engine::ui::Text::VerticalAlign::Middle);
    text->SetOutline(true);
    return text;
}

}  // namespace scenes
