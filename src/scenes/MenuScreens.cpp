#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGroup.h"
#include "scenes/Art.h"
#include "scenes/ControlNames.h"
#include "scenes/SceneParts.h"
#include "scenes/Tuning.h"
#include "scenes/UiBuild.h"
#include "ui/BackgroundSettings.h"
#include "ui/GeneralSettings.h"
#include "ui/ShooterSettings.h"

namespace scenes {

using engine::GameObject;
using Align = engine::ui::Text::HorizontalAlign;
namespace t = tuning;

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// What the privacy panel says: how the game treats the player's data, plainly and truly.
constexpr const char* kPrivacyText =
    "Your progress is kept on\n"
    "this device only.\n"
    "\n"
    "The advertisements are a local\n"
    "simulation and collect nothing.\n"
    "\n"
    "No data leaves this device.";

engine::ui::Image* Plate(GameObject* object, art::SpriteId sprite, float slice,
                         engine::Color color) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(Art().Get(sprite));
    image->SetSliceBorder(slice, slice, slice, slice);
    image->SetColor(color);
    return image;
}

// A panel that hides what lies under it: the panel's picture is see-through enough to let the
// main screen's title ghost through text, so a second layer of it goes under the content.
void SolidPanel(GameObject* panel) {
    Plate(panel, art::SpriteId::UiPanel, t::kResultsPanelSlice, engine::Color::White());
    GameObject* back = panel->GetWorld().Create("Back", panel);
    back->AddComponent<engine::ui::RectTransform>()->Stretch();
    Plate(back, art::SpriteId::UiPanel, t::kResultsPanelSlice, engine::Color::White())
        ->SetRaycastTarget(false);
}

// A control of the drawer: a plate with its caption at the top.
GameObject* DrawerControl(GameObject* drawer, const char* name, float x, const char* caption) {
    GameObject* object = UiObject(name, drawer, {0.5f, 0.0f}, kCentre, {x, t::kDrawerVisible / 2},
                                  t::kDrawerControlSize);
    Plate(object, art::SpriteId::UiButton, t::kButtonSlice, t::kDrawerControlColor);
    const float half = t::kDrawerControlSize.y / 2;
    UiLabel(*UiObject("Caption", object, kCentre, kCentre, {0, half - 60},
                      {t::kDrawerControlSize.x, 60}),
            t::kDrawerCaptionFont, Align::Center)
        ->SetText(caption);
    return object;
}

// An on/off switch: "OFF" on a red pill, covered by a green "ON" pill while it is on.
engine::ui::Toggle* Switch(GameObject* drawer, const char* name, float x, const char* caption) {
    GameObject* object = DrawerControl(drawer, name, x, caption);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    const engine::Vec2 at{0, -t::kDrawerControlSize.y / 2 + 65};
    auto pill = [&](const char* pillName, const char* words, engine::Color color) {
        GameObject* o = UiObject(pillName, object, kCentre, kCentre, at, t::kSwitchPillSize);
        Plate(o, art::SpriteId::UiButton, t::kSwitchPillSize.y / 2, color)->SetRaycastTarget(false);
        UiLabel(*UiObject("Label", o, kCentre, kCentre, {0, 0}, t::kSwitchPillSize),
                t::kDrawerCaptionFont, Align::Center)
            ->SetText(words);
        return o;
    };
    pill("Off", "OFF", t::kSwitchOffColor);
    toggle->SetCheckmark(pill("On", "ON", t::kSwitchOnColor));
    return toggle;
}

}  // namespace

// The settings drawer: sound, vibration and the privacy policy. It hangs above the top edge,
// closed, and slides down to show its controls.
ui::GeneralSettings* MakeGeneralSettings(GameObject& screen) {
    // The policy itself, over a dim of the main screen (the drawer stays above it, its button
    // live); shown and hidden by that button, and closed by its own.
    GameObject* cover = screen.GetWorld().Create("Privacy Policy", &screen);
    cover->AddComponent<engine::ui::RectTransform>()->Stretch();
    cover->AddComponent<engine::ui::Image>()->SetColor(t::kShopBackdropColor);
    GameObject* policy =
        UiObject("Panel", cover, {0.5f, 1.0f}, {0.5f, 1.0f}, t::kPrivacyPosition, t::kPrivacySize);
    SolidPanel(policy);
    UiLabel(*UiObject("Title", policy, {0.5f, 1.0f}, kCentre, {0, -90}, {900, 100}),
            t::kPrivacyTitleFont, Align::Center)
        ->SetText("PRIVACY");
    UiLabel(*UiObject("Text", policy, kCentre, kCentre, {0, 0}, {900, 400}), t::kPrivacyTextFont,
            Align::Center)
        ->SetText(kPrivacyText);
    GameObject* close = UiObject(scenes::names::kPrivacyCloseButton, policy, {0.5f, 0.0f}, kCentre,
                                 {0, t::kPrivacyCloseY}, t::kPrivacyCloseSize);
    Plate(close, art::SpriteId::UiButton, t::kButtonSlice, t::kContinueButtonColor);
    UiLabel(*UiObject("Label", close, kCentre, kCentre, {0, 0}, t::kPrivacyCloseSize),
            t::kResultsRowFont, Align::Center)
        ->SetText("CLOSE");
    auto* privacyClose = close->AddComponent<engine::ui::Button>();
    GameObject* drawer = UiObject("General Settings", &screen, {0.0f, 1.0f}, {0.0f, 0.0f},
                                  ui::GeneralSettings::kClosedPosition, t::kDrawerSize);
    Plate(drawer, art::SpriteId::UiPanel, t::kResultsPanelSlice, engine::Color::White());
    auto* menu = drawer->AddComponent<ui::GeneralSettings>();
    menu->m_menuState = ui::GeneralSettings::MenuState::Closed;
    menu->m_menuRect = drawer->GetComponent<engine::ui::RectTransform>();
    menu->m_audioOnOffButton = Switch(drawer, "Sound", -t::kDrawerControlStep, "SOUND");
    menu->m_vibrationOnOffButton = Switch(drawer, "Vibration", 0, "VIBRATION");
    GameObject* privacy = DrawerControl(drawer, "Privacy", t::kDrawerControlStep, "PRIVACY");
    menu->m_privacyPolicyButton = privacy->AddComponent<engine::ui::Button>();
    UiLabel(*UiObject("Label", privacy, kCentre, kCentre, {0, -t::kDrawerControlSize.y / 2 + 65},
                      {t::kDrawerControlSize.x, t::kSwitchPillSize.y}),
            t::kDrawerCaptionFont, Align::Center)
        ->SetText("POLICY");

    // The drawer's own way out: a tab under its bottom edge, seen only while it is down.
    GameObject* tab = UiObject("Close", drawer, {1.0f, 0.0f}, {1.0f, 1.0f},
                               {-t::kDrawerCloseInset, 0}, t::kDrawerCloseSize);
    Plate(tab, art::SpriteId::UiButton, t::kButtonSlice, t::kDrawerControlColor);
    UiLabel(*UiObject("Label", tab, kCentre, kCentre, {0, 0}, t::kDrawerCloseSize),
            t::kDrawerCaptionFont, Align::Center)
        ->SetText("CLOSE");
    menu->m_closeButton = tab->AddComponent<engine::ui::Button>();

    menu->m_privacyCloseButton = privacyClose;
    cover->SetActive(false);
    menu->m_privacyPolicy = cover;
    return menu;
}

namespace {

// One shop: a dimmed screen with a panel, its title, the catalog's empty grid and the button that
// confirms and closes. Closed, it is see-through and lets every touch through.
template <class Menu>
Menu* Shop(GameObject& screen, const char* name, const char* title, const char* gridName,
           engine::Vec2 cell, int columns, engine::ui::GridLayout*& grid) {
    GameObject* root = screen.GetWorld().Create(name, &screen);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* group = root->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    GameObject* backdrop = root->GetWorld().Create("Backdrop", root);
    backdrop->AddComponent<engine::ui::RectTransform>()->Stretch();
    backdrop->AddComponent<engine::ui::Image>()->SetColor(t::kShopBackdropColor);

    GameObject* panel = UiObject("Panel", root, kCentre, kCentre, {0, 0}, t::kShopPanelSize);
    SolidPanel(panel);
    UiLabel(*UiObject("Title", panel, {0.5f, 1.0f}, kCentre, {0, -100}, {900, 120}),
            t::kShopTitleFont, Align::Center)
        ->SetText(title);
    GameObject* gridObject = UiObject(gridName, panel, {0.5f, 1.0f}, {0.5f, 1.0f},
                                      t::kShopGridPosition, t::kShopGridSize);
    grid = gridObject->AddComponent<engine::ui::GridLayout>();
    grid->SetCellSize(cell);
    grid->SetColumnCount(columns);
    grid->SetSpacing(t::kShopCellSpacing);

    GameObject* close = UiObject("Confirm And Close", panel, {0.5f, 0.0f}, kCentre,
                                 {0, t::kShopCloseButtonY}, t::kShopCloseButtonSize);
    Plate(close, art::SpriteId::UiButton, t::kButtonSlice, t::kContinueButtonColor);
    UiLabel(*UiObject("Label", close, kCentre, kCentre, {0, 0}, t::kShopCloseButtonSize),
            t::kResultsRowFont, Align::Center)
        ->SetText("DONE");

    // The player's gold over the close button, so the prices above read against it.
    GameObject* goldRow =
        UiObject("Gold", panel, {0.5f, 0.0f}, kCentre, {0, t::kShopGoldY}, t::kShopGoldSize);
    auto* goldText =
        UiLabel(*UiObject("Value", goldRow, kCentre, kCentre, {t::kShopGoldIcon / 2, 0},
                          {t::kShopGoldSize.x - t::kShopGoldIcon, t::kShopGoldSize.y}),
                t::kShopGoldFont, Align::Center);
    goldText->SetShrinkToFit(true);
    GameObject* gem = UiObject("Gem", goldRow, {0.0f, 0.5f}, kCentre, {t::kShopGoldIcon / 2, 0},
                               {t::kShopGoldIcon, t::kShopGoldIcon});
    auto* gemImage = gem->AddComponent<engine::ui::Image>();
    gemImage->SetSprite(Art().Get(art::SpriteId::UiIconGold));
    gemImage->SetRaycastTarget(false);

    auto* menu = root->AddComponent<Menu>();
    menu->m_menuState = Menu::MenuState::Closed;
    menu->m_menuGroup = group;
    menu->m_goldText = goldText;
    menu->m_itemGrid = gridObject;
    menu->m_confirmAndCloseButton = close->AddComponent<engine::ui::Button>();
    return menu;
}

}  // namespace

// The cannon and background shops, over everything else on the main screen.
ShopMenus MakeShopMenus(GameObject& screen) {
    ShopMenus shops;
    shops.shooters =
        Shop<ui::ShooterSettings>(screen, "Shooter Settings", "CANNONS", "Shooter Grid",
                                  t::kShooterCellSize, t::kShooterColumns, shops.shooterGrid);
    shops.backgrounds = Shop<ui::BackgroundSettings>(screen, "Background Settings", "BACKGROUNDS",
                                                     "Background Grid", t::kBackgroundCellSize,
                                                     t::kBackgroundColumns, shops.backgroundGrid);
    return shops;
}

}  // namespace scenes
