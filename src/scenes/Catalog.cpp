/*
 * Fills the shop catalogue and hands it back awake. One object is created and put to sleep, given
 * the two grids, the button templates and two lists of items, then woken so that its creation step
 * finds all of it in place. In both lists the position, the item ID and the index into the price
 * and art tables are the same number, so those tables have to keep one order.
 */
#include <utility>

#include "art/ArtLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayout.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableManager.h"
#include "progression/UnlockableShooter.h"
#include "scenes/Art.h"
#include "scenes/SceneParts.h"
#include "scenes/Templates.h"
#include "scenes/Tuning.h"

namespace scenes {

using engine::GameObject;
namespace t = tuning;

// The loops below index the price and speed tables by item number up to the art counts, so a table
// that is too short would be read past its end. With these checks, a look added without its price
// stops the build instead.
static_assert(t::kShooterPrices.size() == art::ArtLibrary::kShooterLooks);
static_assert(t::kBackgroundPrices.size() == art::ArtLibrary::kBackgrounds);
static_assert(t::kBackgroundSlideSpeed.size() == art::ArtLibrary::kBackgrounds);
static_assert(t::kBlockSchemesByBackground.size() == art::ArtLibrary::kBackgrounds);

// The cannons and backgrounds a player can buy, in shop order; ID 0 of each is the free start.
progression::UnlockableManager* MakeCatalog(engine::World& world,
                                            engine::ui::GridLayout* shooterGrid,
                                            engine::ui::GridLayout* backgroundGrid) {
    GameObject* object = world.Create("UnlockableManager");
    // Filled before it wakes: its creation step builds the shops from what is set here.
    object->SetActive(false);
    auto* catalog = object->AddComponent<progression::UnlockableManager>();
    catalog->m_shooterLayout = shooterGrid;
    catalog->m_backgroundLayout = backgroundGrid;
    catalog->m_unlockableShooterTemplate = MakeShooterButtonTemplate(world);
    catalog->m_unlockableBackgroundTemplate = MakeBackgroundButtonTemplate(world);
    const art::ArtLibrary& art = Art();
    for (int i = 0; i < art::ArtLibrary::kShooterLooks; ++i) {
        progression::ShooterItem item;
        item.m_itemID = i;
        item.m_itemPrice = t::kShooterPrices[static_cast<size_t>(i)];
        item.m_shooterStyle = art.Shooter(i);
        item.m_shooterBulletStyle = art.Bullet(i);
        item.m_cannonTips = art::ArtLibrary::ShooterMuzzles(i);
        item.m_lockedSprite = art.ShooterLocked(i);
        catalog->m_unlockableShooterList.push_back(item);
    }
    for (int i = 0; i < art::ArtLibrary::kBackgrounds; ++i) {
        progression::BackgroundItem item;
        item.m_itemID = i;
        item.m_itemPrice = t::kBackgroundPrices[static_cast<size_t>(i)];
        item.m_lockedSprite = art.Get(art::SpriteId::UiLock);
        item.m_background.m_bgSprite = art.Background(i);
        item.m_background.m_unlockedSprite = art.BackgroundIcon(i);
        item.m_background.m_slideSpeed = t::kBackgroundSlideSpeed[static_cast<size_t>(i)];
        // Each background gets a set of block templates of its own, made for its number.
        item.m_background.m_blockTemplates = MakeBlockTemplates(world, i);
        // Moved, since the item is built afresh on each turn and not read again.
        catalog->m_unlockableBackgroundList.push_back(std::move(item));
    }
    object->SetActive(true);
    return catalog;
}

}  // namespace scenes
