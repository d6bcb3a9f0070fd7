/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles, measured
 * from the bottom left with y growing upwards. Each test builds its objects under a canvas inside
 * Load and compares the results with numbers worked out for a 1080 x 1920 screen. A table covers
 * single rects and screen scaling; the other tests cover nesting, local scale and the grid. No
 * test steps the world after a change, so rects have to be current whenever they are read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;

class UiLayoutTest : public testing_support::EngineFixture {
  protected:
    GameObject* MakeCanvas() {
        GameObject* root = TestWorld().Create("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        return root;
    }
};

RectTransform* Place(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                     Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// The small tolerance allows for float rounding, and the text names the case, which a failure
// inside a loop would not otherwise show.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Size is the anchored share of the parent plus sizeDelta. The pivot point is the same fraction of
// the anchored area, moved by the position. For "the top half, raised" the area is 1080 x 960 from
// y = 960, so the size is 980 x 960. The pivot point is (540, 1440) moved up 20 to (540, 1460),
// and half the size back from there gives the corner (50, 980).
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // on a 1080 x 1920 screen
};

// clang-format off
// Each case: what, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, expected rect.
const LayoutCase kLayoutCases[] = {
    {"fixed size at the centre",   {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {},        {200, 100},
     {440, 910, 200, 100}},
    {"moved from the centre",      {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {200, 100},
     {540, 960, 200, 100}},
    {"pinned to the top left",     {0, 1},     {0, 1},     {0, 1},     {20, -30}, {300, 80},
     {20, 1810, 300, 80}},
    {"pinned to the right edge",   {1, .5f},   {1, .5f},   {1, .5f},   {-10, 100}, {100, 60},
     {970, 1030, 100, 60}},
    {"corner pivot, odd anchor",   {.25f, .75f}, {.25f, .75f}, {0, 0}, {10, 10},  {50, 50},
     {280, 1450, 50, 50}},
    {"stretched with a margin",    {0, 0},     {1, 1},     {.5f, .5f}, {},        {-40, -40},
     {20, 20, 1040, 1880}},
    {"a strip along the bottom",   {0, 0},     {1, 0},     {.5f, 0},   {0, 50},   {0, 200},
     {0, 50, 1080, 200}},
    {"the top half, raised",       {0, .5f},   {1, 1},     {.5f, .5f}, {0, 20},   {-100, 0},
     {50, 980, 980, 960}},
};
// clang-format on

TEST_F(UiLayoutTest, RectsFollowAnchorsPivotAndSizeAndScaleWithTheScreen) {
    std::vector<RectTransform*> rects;
    Load([&] {
        GameObject* canvas = MakeCanvas();
        for (const LayoutCase& c : kLayoutCases)
            rects.push_back(Place(TestWorld().Create(c.what, canvas), c.anchorMin, c.anchorMax,
                                  c.pivot, c.position, c.size));
    });
    // The rects were added in table order, so index i names the same case in both lists.
    for (size_t i = 0; i < rects.size(); ++i)
        ExpectRect(rects[i]->WorldRect(), kLayoutCases[i].expected, kLayoutCases[i].what);

    // Half the reference resolution: every rect is half as large and half as far from the origin.
    TestWorld().GetScreen().SetSize(540, 960);
    // 540 / 1080 and 960 / 1920 are both 0.5, so width and height agree on the factor. The rect
    // pinned to the top left then goes from (20, 1810), 300 x 80, to (10, 905), 150 x 40, on the
    // screen.
    EXPECT_FLOAT_EQ(engine::ui::Canvas::ScaleFactor(TestWorld()), 0.5f);
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect e = kLayoutCases[i].expected;
        ExpectRect(rects[i]->ScreenRect(), {e.x / 2, e.y / 2, e.width / 2, e.height / 2},
                   kLayoutCases[i].what);
    }
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentsRectAndLocalScale) {
    RectTransform* panel = nullptr;
    RectTransform* inset = nullptr;
    RectTransform* badge = nullptr;
    GameObject* plain = nullptr;
    Load([&] {
        GameObject* canvas = MakeCanvas();
        GameObject* p = TestWorld().Create("Panel", canvas);
        panel = Place(p, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {200, 100});
        // Stretched over the 200 x 100 panel less 20 each way, it is 180 x 80 and keeps a margin
        // of 10 on every side.
        inset = Place(TestWorld().Create("Inset", p), {0, 0}, {1, 1}, {.5f, .5f}, {}, {-20, -20});
        badge = Place(TestWorld().Create("Badge", p), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 0},
                      {100, 40});
        plain = TestWorld().Create("No rect", p);
    });
    ExpectRect(inset->WorldRect(), {450, 920, 180, 80}, "inset in its parent");
    ExpectRect(RectTransform::Locate(*plain).rect, {440, 910, 200, 100},
               "an object without a rect covers its parent");

    // A pop: the panel grows about its pivot, and its children grow with it, offsets included.
    panel->transform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(panel->WorldRect(), {390, 885, 300, 150}, "scaled panel");
    // The offset of 50 becomes 75, which puts the centre at (615, 960), and the size grows from
    // 100 x 40 to 150 x 60, so the left edge lands on 540.
    ExpectRect(badge->WorldRect(), {540, 930, 150, 60}, "child of the scaled panel");
    // With its pivot at its bottom left, that corner sits on the anchor and stays put.
    panel->SetPivot({0, 0});
    ExpectRect(panel->WorldRect(), {540, 960, 300, 150}, "scaled about a corner pivot");
}

TEST_F(UiLayoutTest, GridPlacesActiveChildrenInRowsAndReflowsWhenTheyChange) {
    GameObject* grid = nullptr;
    std::vector<GameObject*> items;
    Load([&] {
        GameObject* canvas = MakeCanvas();
        grid = TestWorld().Create("Shop grid", canvas);
        Place(grid, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {}, {600, 600});  // (240, 660)-(840, 1260)
        auto* layout = grid->AddComponent<engine::ui::GridLayout>();
        layout->SetCellSize({180, 100});
        layout->SetSpacing({20, 10});
        layout->SetColumnCount(3);
        layout->SetPadding(10, 20);
        // Five items in three columns leave the last cell of the second row free for the child
        // added later.
        for (int i = 0; i < 5; ++i) {
            items.push_back(TestWorld().Create("Item", grid));
            items.back()->AddComponent<engine::ui::Image>();
        }
    });
    // Works out the expected cell apart from the layout. Columns start at 240 + 10 of padding and
    // are 180 + 20 apart; rows hang from 1260 - 20 and are 100 + 10 apart. Cell (1, 1) therefore
    // has its left edge at 450 and its top at 1130, so its y is 1030.
    auto cell = [](int column, int row) {
        const float top = 1260.0f - 20.0f - static_cast<float>(row) * 110.0f;
        return Rect{250.0f + static_cast<float>(column) * 200.0f, top - 100.0f, 180, 100};
    };
    auto rectOf = [](GameObject* o) { return RectTransform::Locate(*o).rect; };
    ExpectRect(rectOf(items[0]), cell(0, 0), "first cell at the top left");
    ExpectRect(rectOf(items[2]), cell(2, 0), "end of the first row");
    ExpectRect(rectOf(items[3]), cell(0, 1), "second row");
    ExpectRect(rectOf(items[4]), cell(1, 1), "second row, second column");

    // Hit testing sees the same cells the rects report.
    EXPECT_EQ(engine::ui::UIRaycaster::Raycast(TestWorld(), cell(1, 1).Center()),
              items[4]->GetComponent<engine::ui::Image>());

    // Added after loading and without any layout call, so the grid has to notice the new child by
    // itself.
    GameObject* added = TestWorld().Create("Added", grid);
    ExpectRect(rectOf(added), cell(2, 1), "a new child takes the next cell");
    // The hidden item stays a child of the grid but is no longer counted: the added object goes
    // from sixth place, cell (2, 1), to fifth, cell (1, 1).
    items[1]->SetActive(false);
    ExpectRect(rectOf(items[2]), cell(1, 0), "a hidden child gives up its cell");
    ExpectRect(rectOf(added), cell(1, 1), "and everything after it moves up");
}

}  // namespace
