#include "art/ArtLibrary.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "gameplay/GameController.h"
#include "scenes/Art.h"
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

// ---- Layout, in reference pixels of the 1080 x 1920 screen, from the centre ----------------

// The second-chance offer, over the slowed field.
constexpr Color kOfferBackdrop{0.02f, 0.03f, 0.08f, 0.55f};
constexpr float kOfferTitleY = 470.0f;
constexpr float kOfferTitleFont = 96.0f;
constexpr float kOfferLineY = 350.0f;
constexpr float kOfferLineFont = 50.0f;
constexpr float kOfferButtonY = 20.0f;
constexpr float kRingSize = 460.0f;  // the countdown ring round the button
constexpr float kOfferButtonSize = 350.0f;
constexpr Color kRingColor{1.0f, 0.84f, 0.3f, 1.0f};
constexpr Color kOfferButtonColor{0.3f, 0.78f, 0.42f, 1.0f};
constexpr float kOfferButtonFont = 70.0f;
constexpr float kAdTagFont = 40.0f;
constexpr Vec2 kSkipSize{440.0f, 110.0f};
constexpr float kSkipY = -420.0f;
constexpr float kSkipFont = 54.0f;
constexpr Color kSkipColor{0.45f, 0.48f, 0.6f, 1.0f};

// The results.
constexpr Vec2 kResultsSize{860.0f, 1280.0f};
constexpr float kResultsTitleY = 445.0f;
constexpr float kResultsFirstRowY = 280.0f;  // rows go down from here
constexpr float kResultsRowStep = 110.0f;
constexpr Vec2 kTripleGoldSize{560.0f, 130.0f};
constexpr float kTripleGoldY = -215.0f;
constexpr Color kTripleGoldColor{0.95f, 0.68f, 0.2f, 1.0f};
constexpr Vec2 kDismissSize{560.0f, 140.0f};
constexpr float kDismissY = -395.0f;
constexpr Vec2 kMainScreenSize{360.0f, 100.0f};
constexpr float kMainScreenY = -545.0f;
constexpr float kMainScreenFont = 46.0f;
constexpr Color kMainScreenColor{0.45f, 0.48f, 0.6f, 1.0f};

// The screen fader's overlay: opaque night blue, only its alpha changes.
constexpr Color kFaderColor{0.02f, 0.02f, 0.05f, 0.0f};

const Vec2 kCentre{0.5f, 0.5f};

engine::ui::Button* MakeButton(const char* name, GameObject* parent, Vec2 position, Vec2 size,
                               Color color, const char* words, float font) {
    GameObject* object = UiObject(name, parent, kCentre, kCentre, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(Art().Get("ui/button"));
    image->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    image->SetColor(color);
    auto* button = object->AddComponent<engine::ui::Button>();
    UiLabel(*UiObject("Label", object, kCentre, kCentre, {0, 0}, size), font, Align::Center)
        ->SetText(words);
    return button;
}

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
    offer->AddComponent<engine::ui::Image>()->SetColor(kOfferBackdrop);
    auto* group = offer->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    panel.m_secondChancePanel = offer;
    panel.m_secondChanceGroup = group;

    Label("Title", offer, {0, kOfferTitleY}, {1000, 140}, kOfferTitleFont, "SECOND CHANCE?")
        ->SetColor(t::kWonTitleColor);
    Label("Line", offer, {0, kOfferLineY}, {1000, 90}, kOfferLineFont,
          "Watch a short ad and play on");

    GameObject* ringObject =
        UiObject("Ring", offer, kCentre, kCentre, {0, kOfferButtonY}, {kRingSize, kRingSize});
    auto* ring = ringObject->AddComponent<engine::ui::Image>();
    ring->SetSprite(Art().Get("ui/ring"));
    ring->SetColor(kRingColor);
    ring->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    ring->SetFillAmount(0.0f);
    ring->SetRaycastTarget(false);
    panel.m_secondChanceButtonStroke = ring;

    GameObject* buttonObject = UiObject("SecondChanceButton", offer, kCentre, kCentre,
                                        {0, kOfferButtonY}, {kOfferButtonSize, kOfferButtonSize});
    auto* face = buttonObject->AddComponent<engine::ui::Image>();
    face->SetSprite(Art().Get("ui/disc"));
    face->SetColor(kOfferButtonColor);
    panel.m_secondChanceButton = buttonObject->AddComponent<engine::ui::Button>();
    Label("Label", buttonObject, {0, 25}, {kOfferButtonSize, 100}, kOfferButtonFont, "PLAY ON");
    Label("AdTag", buttonObject, {0, -60}, {kOfferButtonSize, 60}, kAdTagFont, "(ad)");

    engine::ui::Button* skip = MakeButton("NoThanksButton", offer, {0, kSkipY}, kSkipSize,
                                          kSkipColor, "No thanks", kSkipFont);
    skip->gameObject().SetActive(false);
    panel.m_skipSecondChanceButton = skip;
    offer->SetActive(false);
}

// The results: the title, four rows, triple gold and the button that goes on.
void MakeResults(GameObject* root, ui::EndLevelPanel& panel) {
    GameObject* results = UiObject("Results", root, kCentre, kCentre, {0, 0}, kResultsSize);
    auto* back = results->AddComponent<engine::ui::Image>();
    back->SetSprite(Art().Get("ui/panel"));
    back->SetSliceBorder(t::kResultsPanelSlice, t::kResultsPanelSlice, t::kResultsPanelSlice,
                         t::kResultsPanelSlice);
    auto* group = results->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    panel.m_endLevelPanel = results;
    panel.m_endLevelPanelGroup = group;

    auto title = [&](const char* name, const char* words, Color color) {
        GameObject* o = UiObject(name, results, kCentre, kCentre, {0, kResultsTitleY}, {800, 120});
        auto* text = UiLabel(*o, t::kResultsTitleFont, Align::Center);
        text->SetText(words);
        text->SetColor(color);
        o->SetActive(false);
        return o;
    };
    panel.m_completedTextImage = title("Completed", "LEVEL COMPLETE!", t::kWonTitleColor);
    panel.m_failedTextImage = title("Failed", "LEVEL FAILED", t::kLostTitleColor);

    auto row = [&](int index, const char* caption) {
        float y = kResultsFirstRowY - kResultsRowStep * static_cast<float>(index);
        UiLabel(*UiObject(caption, results, kCentre, {0, 0.5f}, {-340, y}, {360, 100}),
                t::kResultsRowFont, Align::Left)
            ->SetText(caption);
        return UiLabel(*UiObject("Value", results, kCentre, {1, 0.5f}, {340, y}, {360, 100}),
                       t::kResultsRowFont, Align::Right);
    };
    panel.m_levelValueField = row(0, "Level");
    panel.m_scoreValueField = row(1, "Score");
    panel.m_coinValueField = row(2, "Gold");
    panel.m_highestScoreValueField = row(3, "Best");

    panel.m_getTripleCoinButton =
        MakeButton("TripleGoldButton", results, {0, kTripleGoldY}, kTripleGoldSize,
                   kTripleGoldColor, "x3 GOLD  (ad)", t::kResultsRowFont);
    panel.m_dismissEndLevelPanelButton =
        MakeButton("DismissButton", results, {0, kDismissY}, kDismissSize, t::kContinueButtonColor,
                   "CONTINUE", t::kResultsRowFont);
    // After a win, the way to the shops and upgrades before the next level.
    panel.m_mainScreenButton =
        MakeButton("MainScreenButton", results, {0, kMainScreenY}, kMainScreenSize,
                   kMainScreenColor, "MENU", kMainScreenFont);
    panel.m_mainScreenButton->gameObject().SetActive(false);
    results->SetActive(false);
}

}  // namespace

ui::ScreenFader* MakeScreenFader() {
    GameObject* root = GameObject::Create("ScreenFader");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kScreenFaderCanvas);
    auto* fader = root->AddComponent<ui::ScreenFader>();
    GameObject* overlay = UiObject(
        "FadeImage", root, kCentre, kCentre, {0, 0},
        {engine::ui::Canvas::kReferenceWidth * 2, engine::ui::Canvas::kReferenceHeight * 2});
    auto* image = overlay->AddComponent<engine::ui::Image>();
    image->SetColor(kFaderColor);
    fader->m_fadeImage = image;
    overlay->SetActive(false);
    return fader;
}

// What ends a level: the second-chance offer, then the results.
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& controller, ui::ScreenFader& fader) {
    GameObject* root = GameObject::Create("EndLevelPanel");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kEndLevelCanvas);
    auto* panel = root->AddComponent<ui::EndLevelPanel>();
    panel->m_gameController = &controller;
    panel->m_screenFader = &fader;
    panel->m_interstitialAdInterval = 10;
    MakeSecondChanceOffer(root, *panel);
    MakeResults(root, *panel);
    root->SetActive(false);
    return panel;
}

}  // namespace scenes
