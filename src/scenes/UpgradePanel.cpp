/*
 * Builds the row of three upgrade buttons and hands their parts to the UpgradeSettings component
 * on the panel. MakeUpgradePanel makes the panel, calls MakeUpgradeButton once for each upgrade,
 * and copies the returned pointers into that component's fields. The index passed for a button
 * fixes both its place in the row and its colour. Nothing here fills in the values or prices:
 * those labels are created without text.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgradeSettings.h"
#include "scenes/Art.h"
#include "scenes/DrawOrder.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

namespace {

// Borrowed pointers to components that live on the button's objects, used just to carry them to
// UpgradeSettings. `value` is the label for the next purchase's value and `current` the one for
// the value held now.
struct UpgradeButton {
    engine::ui::Button* button;
    engine::ui::Text* value;
    engine::ui::Text* current;
    engine::ui::Text* price;
};

// One upgrade: its name on top, its icon, the value the player has and the one the next purchase
// gives, and its price.
UpgradeButton MakeUpgradeButton(GameObject* panel, int index, const char* name, const char* caption,
                                art::SpriteId icon) {
    using Align = engine::ui::Text::HorizontalAlign;
    const engine::Vec2 centre{0.5f, 0.5f};
    // Index 1 is the middle: 0, 1 and 2 give x = -335, 0 and 335. With buttons 310 wide, that
    // leaves gaps of 25 and puts the outer edges at 490 from the centre, within the panel's half
    // width of 500.
    const float x = t::kUpgradeButtonStep * static_cast<float>(index - 1);
    GameObject* object = UiObject(name, panel, centre, centre, {x, 0}, t::kUpgradeButtonSize);
    auto* face = object->AddComponent<engine::ui::Image>();
    face->SetSprite(Art().Get(art::SpriteId::UiButton));
    face->SetSliceBorder(t::kButtonSlice, t::kButtonSlice, t::kButtonSlice, t::kButtonSlice);
    // The colour table has three entries, so the index must stay between 0 and 2.
    face->SetColor(t::kUpgradeButtonColor[static_cast<size_t>(index)]);
    auto* button = object->AddComponent<engine::ui::Button>();

    UiLabel(*UiObject("Caption", object, centre, centre, {0, 104}, {300, 50}),
            t::kUpgradeCaptionFont, Align::Center)
        ->SetText(caption);
    auto* picture = UiObject("Icon", object, centre, centre, {-70, 26}, {96, 96})
                        ->AddComponent<engine::ui::Image>();
    picture->SetSprite(Art().Get(icon));
    picture->SetPreserveAspect(true);
    // The icon lies over the button's face; it is no raycast target, so a tap on it is left to the
    // face.
    picture->SetRaycastTarget(false);
    // The pivot is the middle of the left edge, so the position says where the text starts. It
    // runs from x = -5 to 145, clear of the icon, which ends at -22, and inside the button's edge
    // at 155.
    auto* current = UiLabel(*UiObject("Current Value", object, centre, {0, 0.5f},
                                      t::kUpgradeCurrentPosition, t::kUpgradeCurrentSize),
                            t::kUpgradeCurrentFont, Align::Left);
    current->SetColor(t::kUpgradeCurrentColor);
    current->SetShrinkToFit(true);
    auto* value = UiLabel(*UiObject("Next Value", object, centre, {0, 0.5f},
                                    t::kUpgradeNextPosition, t::kUpgradeNextSize),
                          t::kUpgradeValueFont, Align::Left);
    // Values grow as upgrades are bought, so a long number shrinks instead of running out of its
    // box.
    value->SetShrinkToFit(true);

    GameObject* priceObject = UiObject("Price", object, centre, centre, {24, -82}, {240, 70});
    auto* price = UiLabel(*priceObject, t::kUpgradePriceFont, Align::Center);
    price->SetShrinkToFit(true);
    // Hung on the left edge of the price's box, so it moves with the price. That edge is at 24 -
    // 120 = -96 from the button's centre; 4 further left puts the gem's centre at -100.
    auto* gem = UiObject("Gem", priceObject, {0, 0.5f}, centre, {-4, 0}, {52, 52})
                    ->AddComponent<engine::ui::Image>();
    gem->SetSprite(Art().Get(art::SpriteId::UiIconGold));
    gem->SetRaycastTarget(false);
    return {button, value, current, price};
}

}  // namespace

// The three upgrades side by side in a band at the bottom of the main screen.
GameObject* MakeUpgradePanel(engine::World& world, GameObject* parent) {
    // Without a parent the panel gets a canvas of its own, sorted as the main screen's; with one,
    // it is drawn in the parent's canvas.
    if (!parent) {
        parent = world.Create("Upgrade Canvas");
        parent->AddComponent<engine::ui::Canvas>()->SetSortingOrder(draw::kMainScreenCanvas);
    }
    const engine::Vec2 bottom{0.5f, 0.0f};
    GameObject* panel = UiObject("Upgrade Panel", parent, bottom, bottom, t::kUpgradePanelPosition,
                                 t::kUpgradePanelSize);
    auto* upgrades = panel->AddComponent<progression::UpgradeSettings>();
    UpgradeButton speed = MakeUpgradeButton(panel, 0, "Fire Speed Upgrade", "FIRE SPEED",
                                            art::SpriteId::UiIconFireSpeed);
    UpgradeButton power =
        MakeUpgradeButton(panel, 1, "Fire Power Upgrade", "POWER", art::SpriteId::UiIconFirePower);
    UpgradeButton gold = MakeUpgradeButton(panel, 2, "Gold Multiplier Upgrade", "GOLD",
                                           art::SpriteId::UiIconGoldMultiplier);
    // Each label must go to the field of its own upgrade and role: `value` to the next value,
    // `current` to the current one. The types are the same, so a swap would compile and show the
    // wrong number.
    upgrades->m_currentValueLead = t::kUpgradeCurrentLead;
    upgrades->m_fireSpeedUpgradeButton = speed.button;
    upgrades->m_fireSpeedPriceText = speed.price;
    upgrades->m_fireSpeedNextUpgradeValue = speed.value;
    upgrades->m_fireSpeedCurrentValue = speed.current;
    upgrades->m_firePowerUpgradeButton = power.button;
    upgrades->m_firePowerPriceText = power.price;
    upgrades->m_firePowerNextUpgradeValue = power.value;
    upgrades->m_firePowerCurrentValue = power.current;
    upgrades->m_goldMultiplierUpgradeButton = gold.button;
    upgrades->m_goldMultiplierPriceText = gold.price;
    upgrades->m_goldMultiplierNextUpgradeValue = gold.value;
    upgrades->m_goldMultiplierCurrentValue = gold.current;
    return panel;
}

}  // namespace scenes
