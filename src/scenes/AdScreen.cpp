#include "ads/AdManager.h"
#include "ads/AdScreenView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Art.h"
#include "scenes/ControlNames.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::ui::Text::HorizontalAlign;
namespace t = tuning;

namespace {

const Vec2 kCentre{0.5f, 0.5f};

engine::ui::Text* Line(GameObject* parent, const char* name, float y, float font,
                       const char* words) {
    auto* text = UiLabel(*UiObject(name, parent, kCentre, kCentre, {0, y}, {1000, font * 1.6f}),
                         font, Align::Center);
    text->SetText(words);
    // The lines stay inside a narrow phone's field, whatever the countdown says.
    text->SetShrinkToFit(true);
    return text;
}

}  // namespace

// The ad manager with the network identifiers. No ad network is reached from this game's
// builds: these are placeholders, and the simulated network serves test cards for any of them.
void MakeAdManager(engine::World& world) {
    auto* manager = world.Create("AdManager")->AddComponent<ads::AdManager>();
    manager->m_appID = "test-app~0000000000";
    manager->m_bannerID = "test-banner/0000000001";
    manager->m_interAddID = "test-interstitial/0000000002";
    manager->m_getTripleGemAdID = "test-rewarded/0000000003";
    manager->m_secondChanceAdID = "test-rewarded/0000000004";
    manager->m_testVideoAd = "test-rewarded/0000000005";
    manager->m_testBannerAd = "test-banner/0000000006";
    manager->m_testInterAd = "test-interstitial/0000000007";
}

// What the simulated network shows: a full-screen card that says it is a test advertisement,
// with its countdown and close button, and the banner strip at the bottom of the field.
void MakeAdScreen(engine::World& world) {
    GameObject* root = world.Create("AdScreen");
    engine::DontDestroyOnLoad(root);
    auto* view = root->AddComponent<ads::AdScreenView>();

    GameObject* bannerCanvas = world.Create("AdBannerCanvas", root);
    bannerCanvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kAdBannerCanvas);
    GameObject* banner =
        UiObject("Banner", bannerCanvas, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, t::kBannerSize);
    banner->AddComponent<engine::ui::Image>()->SetColor(t::kBannerColor);
    auto* bannerText = UiLabel(*UiObject("Label", banner, kCentre, kCentre, {0, 0}, t::kBannerSize),
                               t::kBannerFont, Align::Center);
    bannerText->SetText("TEST BANNER AD  (not a real ad)");
    bannerText->SetOutline(false);
    bannerText->SetColor(t::kBannerTextColor);
    banner->SetActive(false);
    view->m_banner = banner;

    GameObject* cardCanvas = world.Create("AdCardCanvas", root);
    cardCanvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kAdCardCanvas);
    const Vec2 screen{engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight};
    GameObject* card = UiObject("AdCard", cardCanvas, kCentre, kCentre, {0, 0}, screen);
    // Wider than the screen, so letterboxed windows are covered too.
    UiObject("Backdrop", card, kCentre, kCentre, {0, 0}, screen * 2.0f)
        ->AddComponent<engine::ui::Image>()
        ->SetColor(t::kCardColor);
    Line(card, "Badge", 360, t::kCardBadgeFont, "TEST AD")->SetColor(t::kCardBadgeColor);
    view->m_cardTitle = Line(card, "Title", 170, t::kCardTitleFont, "TEST REWARDED VIDEO");
    Line(card, "Line1", 40, t::kCardLineFont, "This is a test advertisement.");
    Line(card, "Line2", -30, t::kCardLineFont, "No real ad is shown and nothing is sold.");
    view->m_countdown = Line(card, "Countdown", -220, t::kCardCountdownFont, "");

    GameObject* close = UiObject(names::kAdCloseButton, card, {1.0f, 1.0f}, {1.0f, 1.0f},
                                 {-t::kAdCloseMargin.x, -t::kAdCloseMargin.y}, t::kAdCloseSize);
    auto* closeImage = close->AddComponent<engine::ui::Image>();
    closeImage->SetSprite(Art().Get(art::SpriteId::UiButton));
    closeImage->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    closeImage->SetColor(t::kAdCloseColor);
    view->m_closeButton = close->AddComponent<engine::ui::Button>();
    UiLabel(*UiObject("Label", close, kCentre, kCentre, {0, 0}, t::kAdCloseSize), t::kCardLineFont,
            Align::Center)
        ->SetText("CLOSE  X");
    card->SetActive(false);
    view->m_card = card;
}

}  // namespace scenes
