#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace ui {

// The player's standing on the main screen: total gold, the level to play next (counted from 1)
// and the best score. Read from the profile every frame while shown, so it is right whenever
// the main screen comes back, whatever changed the profile.
class ProgressSummary : public engine::Component {
    ENGINE_COMPONENT(ProgressSummary)
  public:
    // Writes the three figures from the profile.
    void Update() override;

    // Scene-configured.
    engine::Ref<engine::ui::Text> m_goldValueField;
    engine::Ref<engine::ui::Text> m_levelValueField;
    engine::Ref<engine::ui::Text> m_bestValueField;
};

}  // namespace ui
