/*
 * Builds the screen fader and the panel that closes a level. The panel's canvas root is made
 * first, then the offer and the results are built under it, and each builder stores the controls
 * it makes in the panel's fields, which is how the panel reaches them later. The root, the offer
 * and the results are all left inactive, and the last two also start at zero alpha, so showing one
 * takes both switching it on and raising its alpha.
 */
#include "art/ArtLibrary.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "gameplay/GameController.h"
#include "scenes/Art.h"
#include "scenes/ControlNames.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"
#include "ui/EndLevelPanel.h"
#include "ui/ScreenFader.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::ui::Text::HorizontalAlign;
namespace t = tuning;

namespace {

const Vec2 kCentre{0.5f, 0.5f};

// Builds a tinted plate with a centred label of the same size, placed from the middle of the
// parent. The returned button is what the panel keeps; the plate and the label are reached through
// its object.
engine::ui::Button* MakeButton(const char* name, GameObject* parent, Vec2 position, Vec2 size,
                               Color color, const char* words, float font) {
    GameObject* object = UiObject(name, parent, kCentre, kCentre, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(Art().Get(art::SpriteId::UiButton));
    // The corners keep their size while the middle stretches, so one picture serves buttons of
    // very different sizes.
    image->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    image->SetColor(color);
    auto* button = object->AddComponent<engine::ui::Button>();
    UiLabel(*UiObject("Label", object, kCentre, kCentre, {0, 0}, size), font, Align::Center)
        ->SetText(words);
    return button;
}

// Returns the text so that a caller can tint it; callers that drop the result keep the colour it
// was made with.
engine::ui::Text* Label(const char* name, GameObject* parent, Vec2 position, Vec2 size, float font,
                        const char* words) {
    auto* text =
        UiLabel(*UiObject(name, parent, kCentre, kCentre, position, size), font, Align::Center);
    text->SetText(words);
    return text;
}

// The offer: a dimmed field, the question, the ring round the button, and "No thanks".
void MakeSecondChanceOffer(GameObject* root, ui::EndLevelPanel& panel) {
    GameObject* offer =
        UiObject("SecondChance", root, kCentre, kCentre, {0, 0},
                 {engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight});
    offer->AddComponent<engine::ui::Image>()->SetColor(t::kOfferBackdrop);
    // The group sits on the offer's root, so one alpha fades the backdrop, the words, the ring and
    // the buttons together.
    auto* group = offer->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    panel.m_secondChancePanel = offer;
    panel.m_secondChanceGroup = group;

    Label("Title", offer, {0, t::kOfferTitleY}, {1000, 140}, t::kOfferTitleFont, "SECOND CHANCE?")
        ->SetColor(t::kWonTitleColor);
    Label("Line", offer, {0, t::kOfferLineY}, {1000, 90}, t::kOfferLineFont,
          "Watch a short ad and play on");

    GameObject* ringObject = UiObject("Ring", offer, kCentre, kCentre, {0, t::kOfferButtonY},
                                      {t::kRingSize, t::kRingSize});
    auto* ring = ringObject->AddComponent<engine::ui::Image>();
    ring->SetSprite(Art().Get(art::SpriteId::UiRing));
    ring->SetColor(t::kRingColor);
    ring->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    // The fill amount runs from 0 to 1 round the circle: 0 draws nothing, 0.5 half the ring. It
    // starts empty and is driven through the panel's field.
    ring->SetFillAmount(0.0f);
    // The ring shares its centre with the button, so it stays out of touch tests and leaves the
    // tap to the button.
    ring->SetRaycastTarget(false);
    panel.m_secondChanceButtonStroke = ring;

    GameObject* buttonObject =
        UiObject(names::kSecondChanceButton, offer, kCentre, kCentre, {0, t::kOfferButtonY},
                 {t::kOfferButtonSize, t::kOfferButtonSize});
    auto* face = buttonObject->AddComponent<engine::ui::Image>();
    face->SetSprite(Art().Get(art::SpriteId::UiDisc));
    face->SetColor(t::kOfferButtonColor);
    panel.m_secondChanceButton = buttonObject->AddComponent<engine::ui::Button>();
    // Offsets are from the button's centre, with y upwards. This box spans -25 to 75 and the tag
    // under it -90 to -30, so the two lines do not overlap.
    Label("Label", buttonObject, {0, 25}, {t::kOfferButtonSize, 100}, t::kOfferButtonFont,
          "PLAY ON");
    Label("AdTag", buttonObject, {0, -60}, {t::kOfferButtonSize, 60}, t::kAdTagFont, "(ad)");

    engine::ui::Button* skip = MakeButton(names::kNoThanksButton, offer, {0, t::kSkipY},
                                          t::kSkipSize, t::kSkipColor, "No thanks", t::kSkipFont);
    // Hidden on its own, apart from the offer: switching the offer on does not bring this button
    // up, so it has to be activated separately.
    skip->gameObject().SetActive(false);
    panel.m_skipSecondChanceButton = skip;
    offer->SetActive(false);
}

// The results: the title, four rows, triple gold and the button that goes on.
void MakeResults(GameObject* root, ui::EndLevelPanel& panel) {
    // Over a dim of the whole field, so the balls still rolling behind do not show through;
    // the panel's picture is laid twice for the same reason.
    GameObject* cover =
        UiObject("Results", root, kCentre, kCentre, {0, 0},
                 {engine::ui::Canvas::kReferenceWidth, engine::ui::Canvas::kReferenceHeight});
    cover->AddComponent<engine::ui::Image>()->SetColor(t::kOfferBackdrop);
    auto* group = cover->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    panel.m_endLevelPanel = cover;
    panel.m_endLevelPanelGroup = group;
    // A child of the cover, so the cover's group fades the panel and everything on it along with
    // the dim.
    GameObject* results = UiObject("Panel", cover, kCentre, kCentre, {0, 0}, t::kResultsSize);
    GameObject* backLayer = results->GetWorld().Create("Back", results);
    backLayer->AddComponent<engine::ui::RectTransform>()->Stretch();
    for (GameObject* layer : {results, backLayer}) {
        auto* back = layer->AddComponent<engine::ui::Image>();
        back->SetSprite(Art().Get(art::SpriteId::UiPanel));
        back->SetSliceBorder(t::kResultsPanelSlice, t::kResultsPanelSlice, t::kResultsPanelSlice,
                             t::kResultsPanelSlice);
        // True for the panel itself and false for its copy, so the doubled picture takes part in
        // touch tests just once.
        back->SetRaycastTarget(layer == results);
    }

    // Both titles are laid at the same spot and start hidden. The panel gets their objects, not
    // their texts, and with both switched on the words would lie over each other.
    auto title = [&](const char* name, const char* words, Color color) {
        GameObject* o =
            UiObject(name, results, kCentre, kCentre, {0, t::kResultsTitleY}, {800, 120});
        auto* text = UiLabel(*o, t::kResultsTitleFont, Align::Center);
        text->SetText(words);
        text->SetColor(color);
        o->SetActive(false);
        return o;
    };
    panel.m_completedTextImage = title("Completed", "LEVEL COMPLETE!", t::kWonTitleColor);
    panel.m_failedTextImage = title("Failed", "LEVEL FAILED", t::kLostTitleColor);

    auto row = [&](int index, const char* caption) {
        // Rows run downwards from the first: index 0 sits at the first row's height, index 3 three
        // steps below it.
        float y = t::kResultsFirstRowY - t::kResultsRowStep * static_cast<float>(index);
        // The pivot is the left edge, so the caption spans -340 to 20, while the value, held by
        // its right edge, spans -20 to 340. The boxes overlap by 40 in the middle, but the words
        // are aligned to the outer sides.
        UiLabel(*UiObject(caption, results, kCentre, {0, 0.5f}, {-340, y}, {360, 100}),
                t::kResultsRowFont, Align::Left)
            ->SetText(caption);
        auto* value = UiLabel(*UiObject("Value", results, kCentre, {1, 0.5f}, {340, y}, {360, 100}),
                              t::kResultsRowFont, Align::Right);
        // A long number gets smaller to stay inside its box instead of running into the caption.
        value->SetShrinkToFit(true);
        return value;
    };
    panel.m_levelValueField = row(0, "Level");
    panel.m_scoreValueField = row(1, "Score");
    panel.m_coinValueField = row(2, "Gold");
    panel.m_highestScoreValueField = row(3, "Best");

    panel.m_getTripleCoinButton =
        MakeButton(names::kTripleGoldButton, results, {0, t::kTripleGoldY}, t::kTripleGoldSize,
                   t::kTripleGoldColor, "x3 GOLD  (ad)", t::kResultsRowFont);
    panel.m_dismissEndLevelPanelButton =
        MakeButton(names::kDismissButton, results, {0, t::kDismissY}, t::kDismissSize,
                   t::kContinueButtonColor, "CONTINUE", t::kResultsRowFont);
    // After a win, the way to the shops and upgrades before the next level.
    panel.m_mainScreenButton =
        MakeButton(names::kMainScreenButton, results, {0, t::kResultsMenuY}, t::kResultsMenuSize,
                   t::kResultsMenuColor, "MENU", t::kResultsMenuFont);
    // Starts hidden, so showing the results does not show it; it is switched on separately through
    // the panel's field.
    panel.m_mainScreenButton->gameObject().SetActive(false);
    cover->SetActive(false);
}

}  // namespace

// Makes the fader on a canvas of its own, above the results and the banner and below a full-screen
// ad.
ui::ScreenFader* MakeScreenFader(engine::World& world) {
    GameObject* root = world.Create("ScreenFader");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kScreenFaderCanvas);
    auto* fader = root->AddComponent<ui::ScreenFader>();
    // Twice the reference size each way, which leaves a margin on screens whose shape differs from
    // the reference.
    GameObject* overlay = UiObject(
        "FadeImage", root, kCentre, kCentre, {0, 0},
        {engine::ui::Canvas::kReferenceWidth * 2, engine::ui::Canvas::kReferenceHeight * 2});
    auto* image = overlay->AddComponent<engine::ui::Image>();
    image->SetColor(t::kFaderColor);
    fader->m_fadeImage = image;
    // Just the overlay is switched off. The root stays active, so the fader component on it is
    // awake and can turn the overlay on when a fade begins.
    overlay->SetActive(false);
    return fader;
}

// What ends a level: the second-chance offer, then the results.
ui::EndLevelPanel* MakeEndLevelPanel(engine::World& world, gameplay::GameController& controller,
                                     ui::ScreenFader& fader) {
    GameObject* root = world.Create("EndLevelPanel");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kEndLevelCanvas);
    auto* panel = root->AddComponent<ui::EndLevelPanel>();
    panel->m_gameController = &controller;
    panel->m_screenFader = &fader;
    panel->m_interstitialAdInterval = 10;
    MakeSecondChanceOffer(root, *panel);
    MakeResults(root, *panel);
    // Switched off after both parts are built; the parts keep their own inactive state, so waking
    // the root alone shows neither of them.
    root->SetActive(false);
    return panel;
}

}  // namespace scenes
