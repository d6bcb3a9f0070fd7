#include "art/ArtLibrary.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"
#include "ui/EndLevelPanel.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

// The results shown when a level ends, with the button that goes on.
ui::EndLevelPanel* MakeEndLevelPanel(gameplay::GameController& controller) {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* root = GameObject::Create("EndLevelPanel");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kEndLevelCanvas);
    auto* panel = root->AddComponent<ui::EndLevelPanel>();
    panel->m_gameController = &controller;
    const engine::Vec2 centre{0.5f, 0.5f};

    GameObject* results = UiObject("Results", root, centre, centre, {0, 0}, t::kResultsSize);
    auto* back = results->AddComponent<engine::ui::Image>();
    back->SetSprite(Art().Get("ui/panel"));
    back->SetSliceBorder(t::kResultsPanelSlice, t::kResultsPanelSlice, t::kResultsPanelSlice,
                         t::kResultsPanelSlice);
    panel->m_endLevelPanel = results;

    const float titleY = t::kResultsSize.y / 2 - 110;
    auto title = [&](const char* name, const char* words, engine::Color color) {
        GameObject* o = UiObject(name, results, centre, centre, {0, titleY}, {800, 120});
        auto* text = UiLabel(*o, t::kResultsTitleFont, Align::Center);
        text->SetText(words);
        text->SetColor(color);
        o->SetActive(false);
        return o;
    };
    panel->m_completedTextImage = title("Completed", "LEVEL COMPLETE!", t::kWonTitleColor);
    panel->m_failedTextImage = title("Failed", "LEVEL FAILED", t::kLostTitleColor);

    auto row = [&](int index, const char* caption) {
        float y = t::kResultsFirstRowY - t::kResultsRowStep * static_cast<float>(index);
        UiLabel(*UiObject(caption, results, centre, {0, 0.5f}, {-340, y}, {360, 100}),
                t::kResultsRowFont, Align::Left)
            ->SetText(caption);
        return UiLabel(*UiObject("Value", results, centre, {1, 0.5f}, {340, y}, {360, 100}),
                       t::kResultsRowFont, Align::Right);
    };
    panel->m_levelValueField = row(0, "Level");
    panel->m_scoreValueField = row(1, "Score");
    panel->m_coinValueField = row(2, "Gold");
    panel->m_highestScoreValueField = row(3, "Best");

    GameObject* buttonObject = UiObject("Continue", results, centre, centre,
                                        {0, t::kContinueButtonY}, t::kContinueButtonSize);
    auto* buttonImage = buttonObject->AddComponent<engine::ui::Image>();
    buttonImage->SetSprite(Art().Get("ui/button"));
    buttonImage->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    buttonImage->SetColor(t::kContinueButtonColor);
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    engine::Ref<ui::EndLevelPanel> owner = panel;
    button->OnClick().AddSceneListener([owner] {
        if (owner) owner->DismissEndLevelPanel();
    });
    panel->m_dismissEndLevelPanelButton = button;
    UiLabel(*UiObject("Label", buttonObject, centre, centre, {0, 0}, t::kContinueButtonSize),
            t::kResultsRowFont, Align::Center)
        ->SetText("CONTINUE");

    root->SetActive(false);
    return panel;
}

}  // namespace scenes
