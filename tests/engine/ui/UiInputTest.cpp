/*
 * Feeds touches and mouse input to a small menu and checks which element a point hits and how
 * buttons and toggles respond. The fixture builds the menu afresh for each test, inside Load.
 * Input goes in as one frame per Step, so a click takes two steps, one for the press and one for
 * the release. Scene listeners record clicks and toggle changes in the menu, where the assertions
 * read them. Questions about hits alone go straight to UIRaycaster and need no input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::InputFrame;
using engine::TouchPhase;
using engine::Vec2;
using engine::ui::UIRaycaster;

// On a 1080 x 1920 screen: a 600 x 400 panel in the middle, (240, 760)-(840, 1160), holding a
// 300 x 100 button at its centre, (390, 910)-(690, 1010), with a caption over it, and an 80 x 80
// toggle near its top left corner, (300, 1040)-(380, 1120). A popup on a canvas drawn above,
// made first, covers (490, 1050)-(590, 1150).
constexpr Vec2 kOnButton{540, 960};
// Left of the button, whose edge is at x = 390, and below the toggle, which starts at y = 1040, so
// only the panel is here.
constexpr Vec2 kOnPanel{300, 800};
constexpr Vec2 kOnToggle{340, 1080};
// Inside both the popup and the panel, so when the popup stops catching pointers the panel is what
// gets hit.
constexpr Vec2 kOnPopup{540, 1100};
// Left of the panel's edge at x = 240, where the menu has nothing to hit.
constexpr Vec2 kOnField{100, 300};

// Anchors and pivot keep their defaults, so the position counts from the parent's centre to the
// element's own. The toggle at (-200, 120) in a panel centred on (540, 960) is centred on (340,
// 1080), which is kOnToggle.
GameObject* Element(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = TestWorld().Create(name, parent);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

// Handles to the menu's objects plus a record of what its listeners saw. The pointers are plain
// ones into the world, so a test that destroys a canvas must not use those below it afterwards.
// The listeners capture this, so a Menu has to stay where it was built: a copy would go on
// counting in the first one.
struct Menu {
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    engine::ui::Image* panelImage = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* caption = nullptr;
    engine::ui::Toggle* toggle = nullptr;
    GameObject* checkmark = nullptr;
    GameObject* popup = nullptr;
    engine::ui::Image* popupImage = nullptr;
    int clicks = 0;
    std::vector<bool> toggled;

    void Build() {
        GameObject* overlay = TestWorld().Create("Overlay");
        overlay->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
        popup = Element("Popup", overlay, {0, 140}, {100, 100});
        popupImage = popup->AddComponent<engine::ui::Image>();

        canvas = TestWorld().Create("Menu");
        canvas->AddComponent<engine::ui::Canvas>();
        panel = Element("Panel", canvas, {}, {600, 400});
        panelImage = panel->AddComponent<engine::ui::Image>();
        GameObject* b = Element("Play", panel, {}, {300, 100});
        buttonImage = b->AddComponent<engine::ui::Image>();
        button = b->AddComponent<engine::ui::Button>();
        button->OnClick().AddSceneListener([this] { ++clicks; });
        // Made without Element, with no position or size given; it still covers the button, which
        // the raycast test relies on when it turns the caption into a target.
        GameObject* label = TestWorld().Create("Caption", b);
        caption = label->AddComponent<engine::ui::Text>();
        caption->SetText("Play");
        GameObject* t = Element("Sound", panel, {-200, 120}, {80, 80});
        t->AddComponent<engine::ui::Image>();
        toggle = t->AddComponent<engine::ui::Toggle>();
        checkmark = TestWorld().Create("Check", t);
        checkmark->AddComponent<engine::ui::Image>();
        toggle->SetCheckmark(checkmark);
        toggle->OnValueChanged().AddSceneListener([this](bool on) { toggled.push_back(on); });
    }
};

// A press spans several frames, so each phase of it has to be sent with the same finger number.
InputFrame Touch(Vec2 at, TouchPhase phase, int finger = 0) {
    InputFrame f;
    f.AddTouch(finger, at, phase);
    return f;
}

// Held is the opposite of up: a press frame is down and held, a release frame is up and not held.
// With both flags false the button counts as held from before, without a new press in that frame.
InputFrame Mouse(Vec2 at, bool down, bool up) {
    InputFrame f;
    f.mousePosition = at;
    f.mouseDown[0] = down;
    f.mouseHeld[0] = !up;
    f.mouseUp[0] = up;
    return f;
}

class UiInputTest : public testing_support::EngineFixture {
  protected:
    // The base fixture goes first, because Build creates its objects in the world that the fixture
    // provides.
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this] { menu.Build(); });
    }
    // Press and release go in separate frames. With two different points the finger lifts
    // somewhere else without a Moved frame in between.
    void Tap(Vec2 down, Vec2 up) {
        Step(1, Touch(down, TouchPhase::Began));
        Step(1, Touch(up, TouchPhase::Ended));
    }
    Menu menu;
};

TEST_F(UiInputTest, RaycastFindsTheTopmostTargetUnderThePoint) {
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), menu.buttonImage)
        << "the caption is not a target, the panel is below";
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPanel), menu.panelImage);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPopup), menu.popupImage)
        << "the canvas with the higher sorting order is on top, though made first";
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnField), nullptr);

    menu.caption->SetRaycastTarget(true);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), menu.caption)
        << "a child is above its parent";
    menu.caption->SetRaycastTarget(false);

    menu.popupImage->SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPopup), menu.panelImage)
        << "a disabled image is not hit";
    // Enabled again before the object is hidden, so that the next miss can only be due to the
    // inactive object.
    menu.popupImage->SetEnabled(true);
    menu.popup->SetActive(false);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPopup), menu.panelImage)
        << "a hidden object is not hit";
    menu.popupImage->SetColor(engine::Color::Clear());
    menu.popup->SetActive(true);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPopup), menu.popupImage)
        << "a clear image still is";
}

// The group sits on the panel, so each setting is checked for the button below it as well. The
// settings are changed one at a time, so each result has a single cause.
TEST_F(UiInputTest, GroupsThatDoNotBlockOrInteractLetPointersThrough) {
    auto* group = menu.panel->AddComponent<engine::ui::UIGroup>();
    group->SetAlpha(0.0f);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), menu.buttonImage)
        << "alpha alone changes nothing";

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), nullptr)
        << "through the panel and its children";
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPanel), nullptr);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnPopup), menu.popupImage)
        << "other canvases still catch";

    // Blocking is turned back on first, so the miss that follows comes from the group not being
    // interactable.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), nullptr);
    group->SetEnabled(false);
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), menu.buttonImage)
        << "a disabled group is no group";
}

TEST_F(UiInputTest, AButtonClicksWhenAPointerGoesDownAndUpOnIt) {
    struct Case {
        const char* what;
        bool mouse;
        Vec2 down, up;
        bool interactable, groupInteractable;
        int clicks;
    };
    // The mouse case lifts at (600, 1000), away from the press point but still within the button,
    // which reaches to (690, 1010): a click needs the same element, not the same point. The cases
    // with no click each break one condition only.
    const Case cases[] = {
        {"a finger taps it", false, kOnButton, kOnButton, true, true, 1},
        {"the mouse clicks it", true, kOnButton, {600, 1000}, true, true, 1},
        {"a finger slides off before lifting", false, kOnButton, kOnPanel, true, true, 0},
        {"the mouse is released elsewhere", true, kOnButton, kOnField, true, true, 0},
        {"a finger slides onto it", false, kOnPanel, kOnButton, true, true, 0},
        {"it is not interactable", false, kOnButton, kOnButton, false, true, 0},
        {"its panel is not interactable", true, kOnButton, kOnButton, true, false, 0},
    };
    auto* group = menu.panel->AddComponent<engine::ui::UIGroup>();
    for (const Case& c : cases) {
        menu.clicks = 0;
        // Both flags are set for every case, so a refusal in one case does not carry over into the
        // next.
        menu.button->SetInteractable(c.interactable);
        group->SetInteractable(c.groupInteractable);
        if (c.mouse) {
            Step(1, Mouse(c.down, true, false));
            Step(1, Mouse(c.up, false, true));
        } else {
            Tap(c.down, c.up);
        }
        // A frame without input after the release, so that a click arriving one frame late would
        // still be counted.
        Step();
        EXPECT_EQ(menu.clicks, c.clicks) << c.what;
    }
}

TEST_F(UiInputTest, APressedButtonIsTintedWhileThePointerStaysOnIt) {
    const engine::Color pressed = menu.button->PressedTint();
    Step(1, Touch(kOnButton, TouchPhase::Began));
    EXPECT_EQ(menu.buttonImage->StateTint(), pressed);
    EXPECT_EQ(menu.buttonImage->GetColor(), engine::Color::White()) << "the game's colour stays";
    // Sliding off takes the tint away but does not end the press: the finger can come back, regain
    // the tint and still click.
    Step(1, Touch(kOnPanel, TouchPhase::Moved));
    EXPECT_EQ(menu.buttonImage->StateTint(), engine::Color::White());
    Step(1, Touch(kOnButton, TouchPhase::Moved));
    EXPECT_EQ(menu.buttonImage->StateTint(), pressed);
    Step(1, Touch(kOnButton, TouchPhase::Ended));
    EXPECT_EQ(menu.buttonImage->StateTint(), engine::Color::White());
    EXPECT_EQ(menu.clicks, 1) << "back on the button before lifting counts";

    Step(1, Touch(kOnButton, TouchPhase::Began));
    Step(1, Touch(kOnButton, TouchPhase::Canceled));
    EXPECT_EQ(menu.clicks, 1) << "a cancelled touch never clicks";
    // No step follows, so the disabled tint has to show as soon as the button is switched off.
    menu.button->SetInteractable(false);
    EXPECT_EQ(menu.buttonImage->StateTint(), menu.button->DisabledTint());
}

TEST_F(UiInputTest, AToggleFlipsOnEachClickAndShowsItsCheckmark) {
    // Build never hides the checkmark itself; it is inactive here because the toggle starts off.
    EXPECT_FALSE(menu.checkmark->ActiveSelf());
    Tap(kOnToggle, kOnToggle);
    EXPECT_TRUE(menu.toggle->IsOn());
    EXPECT_TRUE(menu.checkmark->ActiveSelf());
    Tap(kOnToggle, kOnToggle);
    EXPECT_FALSE(menu.toggle->IsOn());
    EXPECT_FALSE(menu.checkmark->ActiveSelf());
    EXPECT_EQ(menu.toggled, (std::vector<bool>{true, false}));

    // A saved setting shown without acting on it again; setting the same value is no change.
    menu.toggle->SetIsOn(true, false);
    // This call would report a change, but the toggle is already on from the silent call before
    // it, so the record stays at the two entries from the taps.
    menu.toggle->SetIsOn(true);
    EXPECT_TRUE(menu.checkmark->ActiveSelf());
    EXPECT_EQ(menu.toggled.size(), 2u);
}

TEST_F(UiInputTest, PointerOverGameObjectAsksTheUi) {
    // The finger number picks the pointer to ask about; the calls without a number further down
    // ask about the mouse.
    Step(1, Touch(kOnButton, TouchPhase::Began, 3));
    EXPECT_TRUE(TestWorld().GetEventSystem().IsPointerOverGameObject(3));
    Step(1, Touch(kOnField, TouchPhase::Began, 4));
    EXPECT_FALSE(TestWorld().GetEventSystem().IsPointerOverGameObject(4)) << "the open field";
    Step(1, Mouse(kOnPanel, false, false));
    EXPECT_TRUE(TestWorld().GetEventSystem().IsPointerOverGameObject());

    // Each canvas answers while it exists.
    Step(1, Mouse(kOnPopup, false, false));
    // The pointer lies over panel and popup alike. No step runs between the destroy calls and the
    // questions, so the answers must go by the canvases present at that moment.
    engine::DestroyImmediate(menu.canvas);
    EXPECT_TRUE(TestWorld().GetEventSystem().IsPointerOverGameObject())
        << "the popup's canvas is left";
    // The popup's parent is the overlay object carrying its canvas, the last one left.
    engine::DestroyImmediate(menu.popup->transform().Parent());
    EXPECT_FALSE(TestWorld().GetEventSystem().IsPointerOverGameObject());
}

TEST_F(UiInputTest, AClickMayCloseTheScreenItIsOn) {
    GameObject* canvas = menu.canvas;
    // Destroys the canvas above the very button whose click is being handled. The scene's listener
    // runs before this one, so the click is counted first.
    menu.button->OnClick().AddListener([canvas] { engine::Destroy(canvas); });
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(menu.clicks, 1);
    Step();
    EXPECT_EQ(UIRaycaster::Raycast(TestWorld(), kOnButton), nullptr);
    // The screen is gone, so a second tap finds no button. The menu's pointers must not be used
    // any more, but clicks is a plain member of the fixture's menu and can still be read.
    Tap(kOnButton, kOnButton);
    EXPECT_EQ(menu.clicks, 1);
}

}  // namespace
