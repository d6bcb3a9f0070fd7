#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

// Tells the player, in plain words, that progress cannot be saved and why, from the first save
// that fails until one succeeds again (the game tries again at each level's end). Shown over the
// main screen and the level alike; the log gets one line when it comes and one when it goes,
// which is all a headless run shows.
class SaveNotice : public engine::Component {
    ENGINE_COMPONENT(SaveNotice)
  public:
    void Update() override;

    // Why a save failed, for a player: "the disk is full" for ENOSPC, and so on.
    static std::string PlainReason(int error);
    bool Showing() const { return m_showing; }

    // Scene-configured: the notice's panel (shown or hidden as a whole) and its text.
    engine::Ref<engine::GameObject> m_panel;
    engine::Ref<engine::ui::Text> m_text;

  private:
    void Show(int error);

    uint64_t m_seenSaves = 0;
    int m_shownError = 0;
    bool m_showing = false;
};

}  // namespace ui
