#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

// Small helpers the screens share to lay out their controls in reference pixels.
namespace scenes {

// A UI object under `parent`, anchored at `anchor` of it, placed and sized in reference pixels.
engine::GameObject* UiObject(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);

// An outlined text label on `object`, vertically centred.
engine::ui::Text* UiLabel(engine::GameObject& object, float fontSize,
                          engine::ui::Text::HorizontalAlign align);

}  // namespace scenes
