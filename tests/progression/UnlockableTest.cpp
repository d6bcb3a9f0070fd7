/*
 * Tests buying and selecting cannons and backgrounds, from the saved profile through the catalog
 * to what the game shows. BootWith stores a profile, boots the scene and then fills two grids of
 * the test's own from a second catalog, so two catalogs exist side by side: the scene's, reached
 * through Instance, and m_shop. A test presses a cell by calling Unlock, which buys the item if it
 * can be paid for and selects it if it is owned. The effects are then read from the cell, the
 * profile, the store, and the cannon or field in play.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "core/Player.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/CircleBlock.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableManager.h"
#include "progression/UnlockableShooter.h"
#include "scenery/BackgroundController.h"
#include "scenes/SceneParts.h"
#include "shooter/Bullet.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "support/GameFixture.h"
#include "ui/BackgroundSettings.h"
#include "ui/ShooterSettings.h"

namespace {

using core::Player;
using progression::UnlockableBackground;
using progression::UnlockableManager;
using progression::UnlockableShooter;
using testing_support::GameFixture;

// The game with two shop grids of the test's own: a catalog like the scene's fills them.
class ShopTest : public GameFixture {
  protected:
    // The profile must be in the store before Boot, as the game loads it while starting. The grids
    // come after, because they are created in the world that Boot sets up.
    void BootWith(const Player& p) {
        store.SetString("Player", engine::Base64::Encode(*p.ToJson()));
        Boot();
        Step();
        engine::GameObject* canvas = TestWorld().Create("Shop Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto grid = [&](const char* name) {
            engine::GameObject* o = TestWorld().Create(name, canvas);
            o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({1000, 1400});
            auto* g = o->AddComponent<engine::ui::GridLayout>();
            g->SetCellSize({300, 300});
            g->SetColumnCount(3);
            return g;
        };
        engine::ui::GridLayout* shooters = grid("Shooter Grid");
        engine::ui::GridLayout* backgrounds = grid("Background Grid");
        backgrounds->gameObject().SetActive(false);
        // Hands the new grids to a catalog of the same kind as the scene's. The frame run after it
        // lets the cells be in place before a test looks for them.
        m_shop = scenes::MakeCatalog(TestWorld(), shooters, backgrounds);
        Step();
    }
    // A profile that differs only in gold and owned ids. The last two arguments are the selected
    // cannon and background, both 0, so those two are in use although neither list names them.
    static Player WithGold(int gold, std::vector<int> shooters = {},
                           std::vector<int> backgrounds = {}) {
        return Player(10, 1.0f, 1.0f, std::move(shooters), gold, 0, 0, std::move(backgrounds), 0,
                      0);
    }
    // Collects the cells in child order, which the tests rely on being catalog order: index 1 is
    // the catalog's second item.
    template <class Button>
    std::vector<Button*> Buttons(const char* grid) {
        std::vector<Button*> out;
        for (engine::GameObject* child : Grid(grid).transform().Children())
            out.push_back(child->GetComponent<Button>());
        return out;
    }
    // Only the shooter grid's name is compared; any other name leads to the background grid.
    // m_shop must be set, so this works only after BootWith.
    engine::GameObject& Grid(const char* name) {
        return m_shop->m_shooterLayout && m_shop->m_shooterLayout->gameObject().Name() == name
                   ? m_shop->m_shooterLayout->gameObject()
                   : m_shop->m_backgroundLayout->gameObject();
    }
    std::vector<UnlockableShooter*> Cannons() { return Buttons<UnlockableShooter>("Shooter Grid"); }
    std::vector<UnlockableBackground*> Backdrops() {
        return Buttons<UnlockableBackground>("Background Grid");
    }
    // The scene's own catalog, the one the game scene built.
    UnlockableManager& SceneCatalog() { return *UnlockableManager::Instance(); }
    shooter::Shooter& Gun() { return *core::GameManager::Instance()->ActiveShooter(); }
    static int Count(const std::vector<int>& ids, int id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    // Set by BootWith and not owned here. It stays null in a test that boots the game itself, and
    // after a TearDown it must not be used until the next BootWith.
    UnlockableManager* m_shop = nullptr;
};

// The item in use shows as owned and selected, bought or given at the start (a fresh profile's
// cannon 0 and background 0), while the profile's lists keep only what was bought.
TEST_F(ShopTest, ShopsListTheCatalogInOrderWithOwnedAndSelectedItemsShownSo) {
    // Cannons 2 and 5 are bought and 5 is in use; background 1 is bought while 0 is in use without
    // being in the list.
    BootWith(Player(10, 1.0f, 1.0f, {2, 5}, 0, 0, 0, {1}, 5, 0));
    const auto& catalog = m_shop->UnlockableShooters();
    std::vector<UnlockableShooter*> cannons = Cannons();
    ASSERT_EQ(cannons.size(), catalog.size());
    for (size_t i = 0; i < cannons.size(); ++i) {
        SCOPED_TRACE(i);
        UnlockableShooter& c = *cannons[i];
        EXPECT_EQ(c.ID(), catalog[i].ID());
        EXPECT_EQ(c.Price(), catalog[i].Price());
        // Cannon 0 is neither bought nor in use in this profile, so it is expected to show as
        // locked, with its price, like the others.
        const bool owned = c.ID() == 2 || c.ID() == 5;
        EXPECT_EQ(c.IsUnlocked(), owned);
        // An owned cell shows the cannon's own picture and hides its price; a locked one shows the
        // locked picture with the price under it.
        EXPECT_EQ(c.m_itemImage->GetSprite().name,
                  owned ? catalog[i].ShooterStyle().name : catalog[i].LockedSprite().name);
        EXPECT_EQ(c.m_priceText->gameObject().ActiveSelf(), !owned);
        if (!owned) {
            EXPECT_EQ(c.m_priceText->GetText(), std::to_string(catalog[i].Price()));
        }
        EXPECT_EQ(c.SelectionOutline()->ActiveSelf(), c.ID() == 5);
        EXPECT_EQ(c.IsInUsing(), c.ID() == 5);
    }
    std::vector<UnlockableBackground*> backdrops = Backdrops();
    ASSERT_EQ(backdrops.size(), m_shop->UnlockableBackgrounds().size());
    for (UnlockableBackground* b : backdrops) {
        SCOPED_TRACE(b->ID());
        // Background 0 counts as unlocked only because it is in use, which is the case the cannons
        // above do not cover.
        EXPECT_EQ(b->IsUnlocked(), b->ID() == 1 || b->ID() == 0);
        EXPECT_EQ(b->SelectionOutline()->ActiveSelf(), b->ID() == 0);
    }
    // Showing background 0 as owned must not write it into the profile.
    EXPECT_EQ(Profile().UnlockedShooterIDList(), (std::vector<int>{2, 5}));
    EXPECT_EQ(Profile().UnlockedBackgroundIDList(), std::vector<int>{1});

    // Tapping the background in use keeps it: nothing is spent and the list stays as it was.
    backdrops[0]->Unlock();
    EXPECT_EQ(Profile().Gold(), 0);
    EXPECT_EQ(Profile().UnlockedBackgroundIDList(), std::vector<int>{1});
    EXPECT_TRUE(backdrops[0]->SelectionOutline()->ActiveSelf());
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndOneBelowChangesNothing) {
    // The first boot serves only to learn the price, so that the test holds for whatever price the
    // catalog sets.
    UnlockableShooter* probe = nullptr;
    {
        BootWith(WithGold(0));
        probe = Cannons()[1];
    }
    // The price is copied now because the cell behind the pointer belongs to the world that
    // TearDown ends.
    const int price = probe->Price();
    ASSERT_GT(price, 0);
    // The fixture is taken down and set up by hand to get a second, fresh game within one test.
    TearDown();
    SetUp();
    BootWith(WithGold(price - 1));
    UnlockableShooter& cannon = *Cannons()[1];
    cannon.Unlock();
    EXPECT_FALSE(cannon.IsUnlocked());
    EXPECT_EQ(Profile().Gold(), price - 1);
    EXPECT_TRUE(Profile().UnlockedShooterIDList().empty());
    EXPECT_FALSE(cannon.IsInUsing());

    // One more coin makes the gold equal to the price, so the comparison has to accept equality
    // and the purchase leaves exactly 0.
    Profile().GainGold(1);
    cannon.Unlock();
    EXPECT_TRUE(cannon.IsUnlocked());
    EXPECT_EQ(Profile().Gold(), 0);
    // Counted rather than merely found, so that a double entry would show.
    EXPECT_EQ(Count(Profile().UnlockedShooterIDList(), cannon.ID()), 1);
    EXPECT_FALSE(cannon.m_priceText->gameObject().ActiveSelf());
    // A second tap selects again, paying and adding nothing.
    Profile().GainGold(price);
    // There is gold enough to pay again, so an unchanged amount proves that owned items are not
    // charged.
    cannon.Unlock();
    EXPECT_EQ(Profile().Gold(), price);
    EXPECT_EQ(Count(Profile().UnlockedShooterIDList(), cannon.ID()), 1);
    EXPECT_TRUE(cannon.IsInUsing());
    EXPECT_TRUE(cannon.SelectionOutline()->ActiveSelf()) << "reselected, the outline stays";
}

TEST_F(ShopTest, SelectingACannonMovesTheOutlineAndReskinsTheCannonAtOnce) {
    // Both cannons are owned beforehand, so Unlock only selects and no gold is needed.
    BootWith(WithGold(0, {1, 3}));
    std::vector<UnlockableShooter*> cannons = Cannons();
    UnlockableShooter& a = *cannons[1];
    UnlockableShooter& b = *cannons[3];
    a.Unlock();
    EXPECT_TRUE(a.SelectionOutline()->ActiveSelf());
    b.Unlock();
    EXPECT_FALSE(a.SelectionOutline()->ActiveSelf());
    EXPECT_FALSE(a.IsInUsing());
    EXPECT_TRUE(b.SelectionOutline()->ActiveSelf());
    // The shop remembers the cell that holds the outline; it needs this to clear the old one when
    // another is chosen.
    EXPECT_EQ(TestWorld().FindObjectOfType<ui::ShooterSettings>()->ActiveShooterButton(), &b);
    EXPECT_EQ(Gun().Style().name, b.ShooterStyle().name);
    // The style and the drawn picture are checked separately, as a new style alone would not
    // change what is on screen. No frame is run between the tap and these checks.
    EXPECT_EQ(Gun().m_shooterRenderer->GetSprite().name, b.ShooterStyle().name);
    EXPECT_EQ(Gun().BulletStyle().name, b.ShooterBulletStyle().name);
    auto* controller = TestWorld().FindObjectOfType<shooter::ShooterController>();
    // With an empty pool the loop below would pass without checking anything.
    ASSERT_FALSE(controller->BulletPool().empty());
    for (const auto& bullet : controller->BulletPool())
        EXPECT_EQ(bullet->BulletRenderer()->GetSprite().name, b.ShooterBulletStyle().name);
    // The muzzle moves with the skin: the left tip takes its x from the first entry of the cell's
    // tip list.
    EXPECT_NEAR(Gun().m_leftCannonTip->transform().LocalPosition().x, b.m_cannonTips[0].x, 1e-6f);
    EXPECT_EQ(Profile().SelectedShooterID(), b.ID());
    // The selection is also written under a key of its own at the moment of the tap.
    EXPECT_EQ(store.GetInt("SelectedShooterID"), b.ID());
}

TEST_F(ShopTest, SelectingABackgroundShowsItAtOnceWithItsBlocks) {
    BootWith(WithGold(0, {}, {2, 4}));
    std::vector<UnlockableBackground*> backdrops = Backdrops();
    UnlockableBackground& a = *backdrops[2];
    UnlockableBackground& b = *backdrops[4];
    // Selecting one and then the other makes sure that there is an old selection to clear.
    a.Unlock();
    b.Unlock();
    EXPECT_FALSE(a.IsInUsing());
    EXPECT_FALSE(a.SelectionOutline()->ActiveSelf());
    EXPECT_TRUE(b.IsInUsing());
    EXPECT_EQ(TestWorld().FindObjectOfType<ui::BackgroundSettings>()->ActiveBackgroundButton(), &b);
    // The new picture has to reach both the field that draws it and the game manager that names
    // the active background.
    auto* field = TestWorld().FindObjectOfType<scenery::BackgroundController>();
    EXPECT_EQ(field->m_currentSprite->GetSprite().name, b.Background().BackgroundSprite().name);
    EXPECT_EQ(core::GameManager::Instance()->ActiveBackground().BackgroundSprite().name,
              b.Background().BackgroundSprite().name);
    // The controller's block templates are replaced along with the picture. The references are
    // compared, so the pool must hold the background's own blocks and not copies.
    EXPECT_EQ(Controller().m_preDefinedBlockPool.front().Get(),
              b.Background().Blocks().front().Get());
    EXPECT_EQ(Profile().SelectedBackgroundID(), b.ID());
    EXPECT_EQ(store.GetInt("SelectedBackgroundID"), b.ID());
}

TEST_F(ShopTest, OwnedIdsTheCatalogLacksAreSkippedWithOneWarningEach) {
    // Id 77 is listed twice but gives one warning per catalog; with two catalogs that makes 2
    // lines, where a warning per entry would make 4.
    BootWith(WithGold(0, {1, 77, 77}, {99}));
    EXPECT_EQ(m_log.Count("The owned shooter 77 is not in the catalog; it is skipped."), 2)
        << "once for the scene's catalog, once for the test's";
    EXPECT_EQ(m_log.Count("The owned background 99 is not in the catalog; it is skipped."), 2);
    EXPECT_EQ(Profile().UnlockedShooterIDList(), (std::vector<int>{1, 77, 77}))
        << "the profile is left as it is";
    // Unknown ids add no cells to the grid.
    EXPECT_EQ(Cannons().size(), m_shop->UnlockableShooters().size());
}

// A hand-edited save listing a thousand unknown ids: ten lines and a count, not a thousand lines,
// and the list stays in the profile as it was loaded.
TEST_F(ShopTest, ManyOwnedIdsTheCatalogLacksGiveTenWarningsAndACount) {
    // Ids 1000 to 1999: the first ten, up to 1009, get a line each, 1010 is the first without one,
    // and the closing line counts the other 1000 - 10 = 990.
    std::vector<int> unknown;
    for (int id = 1000; id < 2000; ++id)
        unknown.push_back(id);
    BootWith(WithGold(0, unknown));
    EXPECT_EQ(m_log.Count("The owned shooter 1009 is not in the catalog; it is skipped."), 2);
    EXPECT_EQ(m_log.Count("The owned shooter 1010 is not in the catalog; it is skipped."), 0);
    EXPECT_EQ(m_log.Count("... and 990 more owned shooters not in the catalog"), 2)
        << "once for the scene's catalog, once for the test's";
    EXPECT_EQ(Profile().UnlockedShooterIDList(), unknown);
}

TEST_F(ShopTest, SceneCatalogHasAFreeStartAndUniqueIds) {
    BootWith(WithGold(0));
    const UnlockableManager& catalog = SceneCatalog();
    ASSERT_GE(catalog.UnlockableShooters().size(), 8u);
    ASSERT_GE(catalog.UnlockableBackgrounds().size(), 6u);
    std::set<int> shooterIds, backgroundIds;
    for (const auto& item : catalog.UnlockableShooters()) {
        // The insertion reports false for an id already in the set, which is how duplicates are
        // found.
        EXPECT_TRUE(shooterIds.insert(item.ID()).second) << "shooter " << item.ID();
        EXPECT_TRUE(item.ShooterStyle());
        EXPECT_TRUE(item.ShooterBulletStyle());
    }
    std::set<std::string> pictures;
    for (const auto& item : catalog.UnlockableBackgrounds()) {
        EXPECT_TRUE(backgroundIds.insert(item.ID()).second) << "background " << item.ID();
        // Picture names must differ as well, so that two backgrounds cannot look the same under
        // different ids.
        EXPECT_TRUE(pictures.insert(item.Background().BackgroundSprite().name).second);
        // Blocks are picked from this list by their size value, so a missing entry would leave a
        // size without a template.
        EXPECT_EQ(item.Background().Blocks().size(), 4u) << "a block of every size";
    }
    // Both pointers are checked first because the price lines below dereference them. A new
    // profile uses id 0 of each kind, hence the price of 0.
    ASSERT_NE(catalog.GetUnlockableShooterByID(0), nullptr);
    ASSERT_NE(catalog.GetUnlockableBackgroundByID(0), nullptr);
    EXPECT_EQ(catalog.GetUnlockableShooterByID(0)->Price(), 0);
    EXPECT_EQ(catalog.GetUnlockableBackgroundByID(0)->Price(), 0);
}

}  // namespace

// The scene's cannon shop, opened as the main screen's button opens it: it shows the player's
// gold, and dims what the player cannot pay for, as the upgrade buttons do.
TEST_F(ShopTest, AnOpenShopShowsTheGoldAndDimsWhatThePlayerCannotPay) {
    // BootWith is not used, since this test looks at the scene's own shop and needs no extra
    // grids.
    store.SetString("Player", engine::Base64::Encode(*WithGold(100).ToJson()));
    Boot();
    Step();
    auto* shop = TestWorld().FindObjectOfType<ui::ShooterSettings>();
    shop->StartMenuOperations();
    // Opening takes some frames; the state is asserted before anything in the shop is read.
    Step(20);
    ASSERT_EQ(shop->CurrentMenuState(), ui::ShopMenu::MenuState::Open);
    EXPECT_EQ(shop->m_goldText->GetText(), "100");
    // Gives the prices of the cells that can be pressed, in grid order. It reads the grid anew at
    // each call, so it can be used before and after the purchase.
    auto pressable = [&] {
        std::vector<int> prices;
        for (engine::GameObject* cell : shop->m_itemGrid->transform().Children())
            if (cell->GetComponent<engine::ui::Button>()->Interactable())
                prices.push_back(cell->GetComponent<UnlockableShooter>()->Price());
        return prices;
    };
    const int cheapest = SceneCatalog().UnlockableShooters()[1].Price();
    ASSERT_LE(cheapest, 100);
    // Makes sure that the third cannon is out of reach once the cheapest is paid for. Without this
    // the second list could rightly hold another price.
    ASSERT_GT(SceneCatalog().UnlockableShooters()[2].Price(), 100 - cheapest);
    EXPECT_EQ(pressable(), (std::vector<int>{0, cheapest})) << "the cannon in use and one to buy";

    engine::GameObject& cell = *shop->m_itemGrid->transform().Children()[1];
    cell.GetComponent<UnlockableShooter>()->Unlock();
    // The gold text and the dimming are checked after a frame has run, not straight after the tap.
    Step();
    EXPECT_EQ(shop->m_goldText->GetText(), std::to_string(100 - cheapest));
    // The list is the same as before, but for another reason: the second cannon was affordable
    // then and is owned now, so it stays pressable even if the gold left would not pay for it.
    EXPECT_EQ(pressable(), (std::vector<int>{0, cheapest})) << "owned cannons stay selectable";
}
