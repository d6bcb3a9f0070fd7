#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdScreenView.h"
#include "core/Player.h"
#include "engine/platform/FieldLayout.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Base64.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UITraversal.h"
#include "gameplay/GameController.h"
#include "support/AdGameFixture.h"
#include "ui/BackgroundSettings.h"
#include "ui/EndLevelPanel.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/ShooterSettings.h"
#include "ui/ShopMenu.h"

#ifdef SPLITFIRE_HAS_SDL
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/TextCache.h"
#endif

namespace {

using testing_support::AdGameFixture;
using State = gameplay::GameController::GameState;

// "Canvas/Panel/Title": where a label sits, for the failure message.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* p = object.transform().Parent(); p; p = p->transform().Parent())
        path = p->Name() + "/" + path;
    return path;
}

// The window sizes the labels must fit: the default portrait window, a landscape desktop window
// (the field letterboxed in it), and a phone of 412 x 915 CSS pixels at a pixel ratio of 2.6.
struct Output {
    const char* name;
    int width, height;
};
const Output kOutputs[] = {
    {"540x960", 540, 960}, {"1280x720", 1280, 720}, {"412x915@2.6", 1071, 2379}};

// A shrinking label may draw smaller than its size, but not so small that it stops reading as
// the label it was laid out to be.
constexpr float kSmallestFit = 0.5f;

class TextFitTest : public AdGameFixture {
  protected:
    void SetUp() override {
        AdGameFixture::SetUp();
#ifdef SPLITFIRE_HAS_SDL
        // Opened once: the test sets the fixture up again for its second profile.
        if (m_font.IsOpen()) return;
        const std::string font = engine::TextCache::FindFont();
        if (font.empty()) {
            m_noFont = "no font to measure with: none found";
            return;
        }
        const engine::Status opened = m_font.Open(font, engine::SdlRenderer::kLabelPoints,
                                                  engine::SdlRenderer::kLabelOutline);
        if (!opened) m_noFont = "no font to measure with: " + opened.Reason();
#else
        m_noFont = "built without the window's text drawing";
#endif
    }
    void TearDown() override {
        TestWorld().GetScreen().SetSize(1080, 1920);
        AdGameFixture::TearDown();
    }

    void BootWith(const core::Player& p) {
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
        BootWithAds(Fill::Fill);
        Frames(60);
    }
    ui::MainUIController& Main() {
        return *TestWorld().FindObjectOfType<ui::MainUIController>();
    }
    ui::EndLevelPanel& Panel() {
        return *Controller().m_endLevelPanel;
    }
    ads::AdScreenView& AdView() {
        return *TestWorld().FindObjectOfType<ads::AdScreenView>();
    }
    const engine::GameObject& CardCanvas() {
        const engine::GameObject* card = &AdView().m_cardTitle->gameObject();
        while (!card->GetComponent<engine::ui::Canvas>())
            card = card->transform().Parent();
        return *card;
    }

    // Measures every label on screen now, at every output size. Records what it saw, so the
    // test can tell a label that was never checked.
    void CheckScreen(const std::string& moment, const engine::GameObject* only = nullptr) {
#ifdef SPLITFIRE_HAS_SDL
        for (const Output& out : kOutputs) {
            const engine::FieldLayout layout(out.width, out.height);
            TestWorld().GetScreen().SetSize(layout.Width(), layout.Height());
            const engine::ui::Rect field{0, 0, static_cast<float>(layout.Width()),
                                         static_cast<float>(layout.Height())};
            for (const engine::ui::Canvas* canvas : engine::ui::Canvas::Canvases(TestWorld())) {
                if (only && &canvas->gameObject() != only) continue;
                std::map<const engine::GameObject*, engine::ui::Rect> rects;
                engine::ui::UITraversal::Walk(*canvas, [&](const engine::ui::UITraversal::Node& n) {
                    if (!(n.alpha > 0.0f)) return false;
                    rects[n.object] = n.box.rect;
                    if (auto* text = n.object->GetComponent<engine::ui::Text>())
                        Check(*text, n.box, rects, field, moment + " at " + out.name);
                    return true;
                });
            }
        }
        TestWorld().GetScreen().SetSize(1080, 1920);
#else
        (void)moment;
#endif
    }

#ifdef SPLITFIRE_HAS_SDL
    // The label's room: its own rectangle, and within the plate it lies on (the nearest picture
    // above it: a button, a tile, a panel) and the field, less the margin from their edges.
    void Check(const engine::ui::Text& text, const engine::ui::RectTransform::Box& box,
               const std::map<const engine::GameObject*, engine::ui::Rect>& rects,
               const engine::ui::Rect& field, const std::string& where) {
        if (text.GetText().empty() || !(text.DrawColor().a > 0.0f)) return;
        seen.insert(&text);
        const engine::ui::Rect& own = box.rect;
        const float margin = engine::ui::Text::kFitMargin * box.scale.x;
        float left = std::max(own.x, field.x + margin);
        float right = std::min(own.x + own.width, field.width - margin);
        for (const engine::GameObject* p = text.gameObject().transform().Parent(); p;
             p = p->transform().Parent()) {
            auto it = rects.find(p);
            if (it == rects.end() || !p->GetComponent<engine::ui::Image>()) continue;
            left = std::max(left, it->second.x + margin);
            right = std::min(right, it->second.x + it->second.width - margin);
            break;
        }
        // Measured once per text: the same labels come back on every screen and at every size.
        auto [measured, fresh] = m_sizes.try_emplace({text.GetText(), text.Outline()});
        if (fresh) measured->second = m_font.Measure(text.GetText(), text.Outline());
        const engine::TextCache::Size size = measured->second;
        const float k =
            text.FontSize() * box.scale.y / static_cast<float>(engine::SdlRenderer::kLabelPoints);
        const float natural = static_cast<float>(size.width) * k;
        const float fit = text.FitScale(natural, own.width, margin);
        const float width = natural * fit;
        float x = own.x;
        if (text.GetHorizontalAlign() == engine::ui::Text::HorizontalAlign::Center)
            x += (own.width - width) * 0.5f;
        else if (text.GetHorizontalAlign() == engine::ui::Text::HorizontalAlign::Right)
            x += own.width - width;
        const std::string label =
            PathOf(text.gameObject()) + " \"" + text.GetText() + "\" " + where;
        // Half a pixel for the rounding of the drawn width.
        EXPECT_GE(x + 0.5f, left) << label << ": runs out on the left";
        EXPECT_LE(x + width - 0.5f, right) << label << ": runs out on the right";
        EXPECT_GE(fit, kSmallestFit) << label << ": shrunk to " << fit << " of its size";
    }

    engine::TextCache m_font{nullptr, 1};
    std::map<std::pair<std::string, bool>, engine::TextCache::Size> m_sizes;
#endif
    std::string m_noFont;
    std::set<const engine::ui::Text*> seen;
};

// Every screen a player meets, on a fresh profile and on one whose numbers have all grown to the
// top of their range. Labels that no screen showed are listed: a new label is checked wherever
// it appears without being named here.
TEST_F(TextFitTest, EveryLabelOfEveryScreenFitsItsBoxWithAMargin) {
    if (!m_noFont.empty()) GTEST_SKIP() << m_noFont;
    const core::Player fresh;
    const core::Player grown(2000, 3.0e8f, 3.0e8f, {}, INT_MAX, 99998, INT_MAX, {}, 0, 0);
    for (const core::Player* profile : {&fresh, &grown}) {
        const std::string who = profile == &fresh ? "fresh" : "grown";
        SCOPED_TRACE(who);
        TearDown();
        SetUp();
        seen.clear();
        BootWith(*profile);
        CheckScreen("main screen");
        auto whileMoving = [&](auto&& moving) {
            ASSERT_TRUE(FramesUntil([&] { return !moving(); }, 120));
        };
        Main().m_settings->StartMenuOperations();
        whileMoving([&] { return Main().m_settings->IsMoving(); });
        CheckScreen("settings");
        Main().m_settings->m_privacyPolicy->SetActive(true);
        Frame();
        CheckScreen("privacy");
        Main().m_settings->m_privacyPolicy->SetActive(false);
        Main().m_settings->StartMenuOperations();
        whileMoving([&] { return Main().m_settings->IsMoving(); });
        for (ui::ShopMenu* shop : {static_cast<ui::ShopMenu*>(Main().m_shooterSettings.Get()),
                                   static_cast<ui::ShopMenu*>(Main().m_bgSettings.Get())}) {
            shop->StartMenuOperations();
            whileMoving([&] { return shop->IsMoving(); });
            CheckScreen(shop->gameObject().Name());
            shop->StartMenuOperations();
            whileMoving([&] { return shop->IsMoving(); });
        }

        TapAt();
        ASSERT_EQ(Controller().CurrentGameState(), State::Playing);
        Controller().GainGoldForLevel(profile == &fresh ? 7 : INT_MAX);
        Controller().UpdateScore(profile == &fresh ? 25 : INT_MAX);
        Frames(30);
        CheckScreen("a level");
        Eng().SetAppPaused(true);
        Eng().SetAppPaused(false);
        Frames(2);
        CheckScreen("a level paused");
        TapAt();

        Controller().FailLevel();
        ASSERT_TRUE(FramesUntil([&] { return Panel().m_secondChanceGroup->Alpha() >= 1.0f; }, 120));
        Frames(80);  // the skip button shows
        CheckScreen("the second-chance offer");
        const engine::ui::Rect r = Panel()
                                       .m_secondChanceButton->gameObject()
                                       .GetComponent<engine::ui::RectTransform>()
                                       ->ScreenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_TRUE(FramesUntil([&] { return Network().CardUp(); }, 30));
        // Its countdown, then the line that says the reward is earned, just before it closes.
        for (int frame = 0; frame < 900 && Network().CardUp(); ++frame) {
            // The card covers every other screen.
            if (frame % 60 == 30) CheckScreen("the test ad", &CardCanvas());
            Frame();
        }
        ASSERT_FALSE(Network().CardUp());
        // Headless, a card closes itself at its end; in a window its last words stay up until
        // the player closes it, and those of an interstitial too.
        for (auto kind : {engine::ads::SimulatedAdNetwork::CardKind::Rewarded,
                          engine::ads::SimulatedAdNetwork::CardKind::Interstitial}) {
            engine::ads::SimulatedAdNetwork::Card ended;
            ended.kind = kind;
            ended.length = ended.elapsed = 5.0;
            ended.rewardEarned = true;
            AdView().Present(ended, false);
            CheckScreen("the test ad at its end", &CardCanvas());
            AdView().Present({}, false);
        }

        Controller().FailLevel();
        ASSERT_TRUE(FramesUntil(
            [&] {
                return Panel().m_endLevelPanel->ActiveInHierarchy() &&
                       Panel().m_endLevelPanelGroup->Alpha() >= 1.0f;
            },
            200));
        CheckScreen("the results of a lost level");
        const engine::ui::Rect d = Panel()
                                       .m_dismissEndLevelPanelButton->gameObject()
                                       .GetComponent<engine::ui::RectTransform>()
                                       ->ScreenRect();
        TapAt({d.x + d.width / 2, d.y + d.height / 2});
        ASSERT_TRUE(
            FramesUntil([&] { return Controller().CurrentGameState() == State::Ready; }, 200));
        Frames(60);
        TapAt();
        Controller().GainGoldForLevel(profile == &fresh ? 7 : INT_MAX);
        Controller().SetDestroyedBlockCount(Controller().TotalBlockCountToDestroy());
        ASSERT_TRUE(FramesUntil(
            [&] {
                return Panel().m_endLevelPanel->ActiveInHierarchy() &&
                       Panel().m_endLevelPanelGroup->Alpha() >= 1.0f;
            },
            200));
        CheckScreen("the results of a won level");
        Eng().GetWorld().ForEachObject([&](const engine::GameObject& object) {
            if (auto* text = object.GetComponent<engine::ui::Text>())
                // A label hidden on its own (the price of an item owned) is meant not to show.
                if (!text->GetText().empty() && object.ActiveSelf() && !seen.count(text))
                    ADD_FAILURE() << PathOf(object) << " \"" << text->GetText() << "\" never shown";
        });
    }
}

}  // namespace
