/*
 * Turns the simulated network's card state into scene objects and reports taps on the close
 * button. Awake registers the view with the world, after which Present is called again and again
 * and compares each card with the last one shown, touching texts and active flags only on a
 * change. CloseTapped only answers the question; it hides nothing itself.
 */
#include "ads/AdScreenView.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ads {

using engine::ads::SimulatedAdNetwork;
using CardKind = SimulatedAdNetwork::CardKind;

// The last shown kind and seconds are not copied, so a copy writes both texts at its first card.
AdScreenView::AdScreenView(const AdScreenView& other)
    : engine::Behaviour(other),
      engine::ads::AdScreen(),
      m_card(other.m_card),
      m_cardTitle(other.m_cardTitle),
      m_countdown(other.m_countdown),
      m_closeButton(other.m_closeButton),
      m_banner(other.m_banner) {}

void AdScreenView::Awake() {
    engine::ads::AdScreen::Install(GetWorld(), this);
}

void AdScreenView::OnDestroy() {
    // Another view may have been installed since, and it must stay.
    if (engine::ads::AdScreen::In(GetWorld()) == this)
        engine::ads::AdScreen::Install(GetWorld(), nullptr);
}

void AdScreenView::Present(const SimulatedAdNetwork::Card& card, bool bannerShown) {
    if (m_banner && m_banner->ActiveSelf() != bannerShown) m_banner->SetActive(bannerShown);
    const bool up = card.kind != CardKind::None;
    if (m_card && m_card->ActiveSelf() != up) m_card->SetActive(up);
    if (!up) {
        // Forgetting the last card makes the next one rewrite both texts, even when its kind and
        // seconds are the same.
        m_shownKind = CardKind::None;
        m_shownSeconds = -1;
        return;
    }
    if (card.kind != m_shownKind && m_cardTitle)
        m_cardTitle->SetText(card.kind == CardKind::Rewarded ? "TEST REWARDED VIDEO"
                                                             : "TEST INTERSTITIAL");
    // Rounded up, 4.2 seconds left reads 5 and 0.1 reads 1, so 0 appears only when the time is
    // over.
    const int seconds = static_cast<int>(std::ceil(card.SecondsLeft()));
    if ((seconds != m_shownSeconds || card.kind != m_shownKind) && m_countdown) {
        if (card.kind == CardKind::Rewarded)
            m_countdown->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                             : std::string("Reward earned: close to go on"));
        else
            m_countdown->SetText(seconds > 0 ? "Ends in " + std::to_string(seconds) + " s"
                                             : std::string("Close to go on"));
    }
    // Stored after both comparisons above, which need the previous kind.
    m_shownKind = card.kind;
    m_shownSeconds = seconds;
}

bool AdScreenView::CloseTapped(const engine::InputFrame& input) const {
    // Also covers a button whose parent is inactive, so a tap on a hidden card does not count.
    if (!m_closeButton || !m_closeButton->gameObject().ActiveInHierarchy()) return false;
    const auto* rect = m_closeButton->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    const engine::ui::Rect r = rect->ScreenRect();
    auto inside = [&r](engine::Vec2 p) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    };
    for (int i = 0; i < input.touchCount; ++i) {
        const engine::Touch& touch = input.touches[static_cast<size_t>(i)];
        if (touch.phase == engine::TouchPhase::Began && inside(touch.position)) return true;
    }
    return input.mouseDown[0] && inside(input.mousePosition);
}

}  // namespace ads
