#pragma once

#include "engine/ads/AdOverlayPlatform.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace ads {

// Shows the simulated network's test advertisements: the full-screen card (it says plainly that
// it is a test, counts down and has a close button) and the banner strip at the bottom. The
// platform's ad overlay drives it every frame, also while the app is paused under the card.
class AdScreenView : public engine::Behaviour, public engine::ads::AdScreen {
    ENGINE_COMPONENT(AdScreenView)
  public:
    AdScreenView() = default;
    AdScreenView(const AdScreenView& other);

    // Becomes the screen the ad overlay draws on, and stops being it.
    void Awake() override;
    void OnDestroy() override;

    // Shows `card` (hidden for kind None) with its seconds left rounded up, and the banner strip
    // while `bannerShown`.
    void Present(const engine::ads::SimulatedAdNetwork::Card& card, bool bannerShown) override;
    // A touch that begins, or a left click, in `input` on the shown card's close button.
    bool CloseTapped(const engine::InputFrame& input) const override;

    // Scene-configured.
    engine::Ref<engine::GameObject> m_card;
    engine::Ref<engine::ui::Text> m_cardTitle;
    engine::Ref<engine::ui::Text> m_countdown;
    engine::Ref<engine::ui::Button> m_closeButton;
    engine::Ref<engine::GameObject> m_banner;

  private:
    int m_shownSeconds = -1;  // the countdown's text is rewritten only when it changes
    engine::ads::SimulatedAdNetwork::CardKind m_shownKind =
        engine::ads::SimulatedAdNetwork::CardKind::None;
};

}  // namespace ads
