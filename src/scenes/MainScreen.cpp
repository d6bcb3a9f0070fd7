#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"
#include "ui/ProgressSummary.h"

namespace scenes {

using engine::GameObject;
using Align = engine::ui::Text::HorizontalAlign;
namespace t = tuning;

namespace {

// A button of the main screen: a tinted plate, its icon, and a caption under the icon.
engine::ui::Button* MenuButton(GameObject* screen, const char* name, float x,
                               const engine::Sprite& icon, const char* caption,
                               engine::Color color) {
    const engine::Vec2 bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
    GameObject* object =
        UiObject(name, screen, bottom, centre, {x, t::kMenuButtonsY}, t::kMenuButtonSize);
    auto* plate = object->AddComponent<engine::ui::Image>();
    plate->SetSprite(Art().Get(art::SpriteId::UiButton));
    plate->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    plate->SetColor(color);
    auto* button = object->AddComponent<engine::ui::Button>();
    const float half = t::kMenuButtonSize.y / 2;
    GameObject* iconObject = UiObject("Icon", object, centre, centre, {0, half - 68},
                                      {t::kMenuButtonIcon, t::kMenuButtonIcon});
    auto* image = iconObject->AddComponent<engine::ui::Image>();
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    UiLabel(
        *UiObject("Caption", object, centre, centre, {0, -half + 40}, {t::kMenuButtonSize.x, 60}),
        t::kMenuButtonFont, Align::Center)
        ->SetText(caption);
    return button;
}

// One figure of the player's standing: a small caption over a large number.
engine::ui::Text* SummaryCell(GameObject* screen, const char* caption, float x) {
    const engine::Vec2 centre{0.5f, 0.5f};
    GameObject* cell = UiObject(caption, screen, centre, centre,
                                t::kSummaryPosition + engine::Vec2{x, 0}, t::kSummaryCellSize);
    auto* label = UiLabel(
        *UiObject("Caption", cell, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {t::kSummaryCellSize.x, 50}),
        t::kSummaryCaptionFont, Align::Center);
    label->SetText(caption);
    label->SetColor(t::kSummaryCaptionColor);
    auto* value = UiLabel(
        *UiObject("Value", cell, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {t::kSummaryCellSize.x, 90}),
        t::kSummaryValueFont, Align::Center);
    value->SetText("0");
    value->SetShrinkToFit(true);  // a long game's gold and best score run to ten digits
    return value;
}

}  // namespace

// The main screen shown while no level runs: the title, the player's standing, how to play, and
// the buttons of the settings menu and the two shops. The middle of the screen stays clear: a
// tap there starts a level.
MainScreen MakeMainScreen(engine::World& world) {
    MainScreen parts;
    GameObject* screen = world.Create("Main Screen");
    screen->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kMainScreenCanvas);
    parts.screen = screen;
    parts.group = screen->AddComponent<engine::ui::UIGroup>();
    parts.group->SetAlpha(1.0f);
    const engine::Vec2 centre{0.5f, 0.5f};

    GameObject* shade = world.Create("Main Background", screen);
    shade->AddComponent<engine::ui::RectTransform>()->Stretch();
    parts.background = shade->AddComponent<engine::ui::Image>();
    parts.background->SetSprite(Art().Get(art::SpriteId::UiShade));
    // The field under it takes the tap that starts a level.
    parts.background->SetRaycastTarget(false);

    parts.title =
        UiLabel(*UiObject("Title", screen, centre, centre, t::kTitlePosition, {1000, 200}),
                t::kTitleFont, Align::Center);
    parts.title->SetText("SPLITFIRE");
    parts.title->SetColor(t::kTitleColor);

    auto* summary = screen->AddComponent<ui::ProgressSummary>();
    summary->m_goldValueField = SummaryCell(screen, "GOLD", -t::kSummaryStep);
    summary->m_levelValueField = SummaryCell(screen, "LEVEL", 0);
    summary->m_bestValueField = SummaryCell(screen, "BEST", t::kSummaryStep);

    auto* hint =
        UiLabel(*UiObject("Hint", screen, centre, centre, t::kTapHintPosition, {1000, 100}),
                t::kTapHintFont, Align::Center);
    hint->SetText("Hold and drag to aim and fire");
    hint->SetColor(t::kTapHintColor);

    parts.settingsButton =
        MenuButton(screen, "Settings Button", -t::kMenuButtonStep,
                   Art().Get(art::SpriteId::UiIconSettings), "SETTINGS", t::kSettingsButtonColor);
    parts.shootersButton = MenuButton(screen, "Cannons Button", 0, Art().Shooter(0), "CANNONS",
                                      t::kShootersButtonColor);
    parts.backgroundsButton =
        MenuButton(screen, "Backgrounds Button", t::kMenuButtonStep, Art().BackgroundIcon(0),
                   "BACKGROUNDS", t::kBackgroundsButtonColor);
    return parts;
}

}  // namespace scenes
