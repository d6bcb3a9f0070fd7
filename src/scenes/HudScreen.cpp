/*
 * Builds two layers of the game's UI, the HUD and the pause screen, and returns the component that
 * drives each. Both builders start with a root object that carries a canvas and its sorting order,
 * add the driving component to it, then hang the visible children below. Children that change
 * during play are stored in that component's public fields, so those links must be set before it
 * is used. Both layers start hidden: the HUD by its root, the pause screen by a child.
 */
#include "art/ArtLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"
#include "ui/PauseScreen.h"
#include "ui/UIHUDController.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

// The HUD shown while a level is played: progress bar with the level numbers, score, gold.
ui::UIHUDController* MakeHud(engine::World& world) {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* hud = world.Create("HUD");
    hud->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kHudCanvas);
    auto* controller = hud->AddComponent<ui::UIHUDController>();
    // Anchors and pivots are fractions of a rectangle, with y running upward, so {0.5, 1} is the
    // middle of the top edge.
    const engine::Vec2 top{0.5f, 1.0f}, topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f};
    const engine::Vec2 centre{0.5f, 0.5f};

    // The level's progress: a bar between the current and the next level's numbers.
    GameObject* bar = UiObject("Progress", hud, top, centre, t::kHudBarPosition, t::kHudBarSize);
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->SetSprite(Art().Get(art::SpriteId::UiBarBack));
    back->SetSliceBorder(t::kHudBarCaps, t::kHudBarCaps, 0, 0);
    back->SetRaycastTarget(false);
    GameObject* fillObject = world.Create("Progress Fill", bar);
    auto* fillRect = fillObject->AddComponent<engine::ui::RectTransform>();
    fillRect->Stretch();
    // On a stretched rectangle the size delta adds to the parent's size. An inset of 5 gives -10
    // each way, which leaves a rim of 5 on every side.
    fillRect->SetSizeDelta({-2 * t::kHudBarInset, -2 * t::kHudBarInset});
    auto* fill = fillObject->AddComponent<engine::ui::Image>();
    fill->SetSprite(Art().Get(art::SpriteId::UiBarFill));
    // The caps shrink by the same inset as the rectangle, so the ends of the fill keep in line
    // with those of the bar behind.
    fill->SetSliceBorder(t::kHudBarCaps - t::kHudBarInset, t::kHudBarCaps - t::kHudBarInset, 0, 0);
    fill->SetColor(t::kHudBarColor);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    controller->m_barHorFill = fill;
    const engine::Vec2 badge{150, 80};
    // Both level numbers start from the bar's own position and move by the same offset, one left
    // and one right, so they stay symmetrical when the bar is moved.
    controller->m_currentLevelValueField =
        UiLabel(*UiObject("Current Level", hud, top, centre,
                          t::kHudBarPosition - engine::Vec2{t::kHudLevelBadgeOffset, 0}, badge),
                t::kHudLevelFont, Align::Center);
    controller->m_currentLevelValueField->SetShrinkToFit(true);
    controller->m_nextLevelValueField =
        UiLabel(*UiObject("Next Level", hud, top, centre,
                          t::kHudBarPosition + engine::Vec2{t::kHudLevelBadgeOffset, 0}, badge),
                t::kHudLevelFont, Align::Center);
    controller->m_nextLevelValueField->SetShrinkToFit(true);

    controller->m_scoreValueField =
        UiLabel(*UiObject("Score", hud, top, centre, t::kHudScorePosition, {800, 140}),
                t::kHudScoreFont, Align::Center);
    // A level starts at no score, and the label says so before the first hit.
    controller->m_scoreValueField->SetNumber(0);
    controller->m_scoreValueField->SetShrinkToFit(true);

    // Total gold: the coin icon in the corner, the number right-aligned beside it.
    GameObject* gold = UiObject("Gold", hud, topRight, {1, 1}, t::kHudGoldPosition, {360, 80});
    // Icon and number share the right edge as anchor and pivot. With an icon 60 wide, the number's
    // right edge lies at -74 and its left at -354, still inside the row's 360.
    const engine::Vec2 right{1.0f, 0.5f};
    GameObject* icon =
        UiObject("Gold Icon", gold, right, right, {0, 0}, {t::kHudGoldIcon, t::kHudGoldIcon});
    auto* iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage->SetSprite(Art().Get(art::SpriteId::UiIconGold));
    iconImage->SetRaycastTarget(false);
    controller->m_coinValueField = UiLabel(
        *UiObject("Gold Value", gold, right, right, {-(t::kHudGoldIcon + 14), 0}, {280, 80}),
        t::kHudGoldFont, Align::Right);
    controller->m_coinValueField->SetShrinkToFit(true);

    controller->m_levelValueField =
        UiLabel(*UiObject("Level", hud, topLeft, {0, 1}, t::kHudLevelPosition, {300, 80}),
                t::kHudSmallFont, Align::Left);
    controller->m_levelValueField->SetShrinkToFit(true);
    // Switching off the root hides every child at once and leaves their own active flags as they
    // are.
    hud->SetActive(false);
    return controller;
}

// "PAUSED" over the dimmed field, shown while a level interrupted by the app's pause waits for
// the player's next press. The dim takes no presses: the press that goes on is the field's.
ui::PauseScreen* MakePauseScreen(engine::World& world, gameplay::GameController& controller) {
    using Align = engine::ui::Text::HorizontalAlign;
    GameObject* root = world.Create("Pause Screen");
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kPauseCanvas);
    // The component sits on the root, which stays active. Just the backdrop below is switched on
    // and off, so hiding the picture does not switch off the component.
    auto* pause = root->AddComponent<ui::PauseScreen>();
    GameObject* overlay = world.Create("Backdrop", root);
    overlay->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* dim = overlay->AddComponent<engine::ui::Image>();
    dim->SetColor(t::kPauseDimColor);
    dim->SetRaycastTarget(false);
    const engine::Vec2 centre{0.5f, 0.5f};
    // Title and hint are children of the backdrop, so its active flag governs the dim and both
    // texts together.
    UiLabel(*UiObject("Title", overlay, centre, centre, {0, 80}, {1000, 200}), t::kPauseTitleFont,
            Align::Center)
        ->SetText("PAUSED");
    UiLabel(*UiObject("Hint", overlay, centre, centre, {0, -80}, {1000, 100}), t::kPauseHintFont,
            Align::Center)
        ->SetText("Touch to go on");
    overlay->SetActive(false);
    pause->m_gameController = &controller;
    pause->m_overlay = overlay;
    return pause;
}

}  // namespace scenes
