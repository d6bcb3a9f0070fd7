/*
 * Turns the shooter and background catalogs into ID lookups and shop buttons. Awake indexes both
 * lists, warns of owned IDs that have no entry, then copies a button template into each grid for
 * the entries the index kept. The profile's owned and selected IDs decide how each new button
 * looks. The dictionaries hold positions in the lists, so the lists must keep their order once
 * indexed.
 */
#include "progression/UnlockableManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayout.h"
#include "progression/UnlockableBackground.h"
#include "progression/UnlockableShooter.h"

namespace progression {

namespace {

// Maps each ID to its position in the list. With IDs 4, 7, 4 the result is 4 to 0 and 7 to 1;
// emplace refuses the third entry, which leaves the first in place and logs the warning.
template <class Entry>
void Index(const std::vector<Entry>& list, std::map<int, size_t>& dict, const char* kind) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The first entry of an ID wins: a second one would make lookups depend on list order.
        if (!dict.emplace(list[i].ID(), i).second)
            engine::Log::Warning(std::string("The catalog holds two ") + kind + "s with the id " +
                                 std::to_string(list[i].ID()) + "; the second is ignored.");
    }
}

// Owned IDs the catalog lacks (a save from another version, or edited by hand) show nothing;
// the profile keeps them as they are.
void WarnMissing(const std::vector<int>& owned, const std::map<int, size_t>& dict,
                 const char* kind) {
    // Remembers the IDs already reported, so one repeated in the owned list is logged once.
    std::set<int> warned;
    for (int id : owned)
        if (!dict.count(id) && warned.insert(id).second)
            engine::Log::Warning(std::string("The owned ") + kind + " " + std::to_string(id) +
                                 " is not in the catalog; it is skipped.");
}

bool Owns(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace

// The order matters: the ownership check and both shop builders read the dictionaries, and the
// builders' at() would throw for an ID not yet indexed. The game manager's instance must exist by
// now, since the profile is read through it.
void UnlockableManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
    Index(m_unlockableShooterList, m_unlockableShooterDict, "shooter");
    Index(m_unlockableBackgroundList, m_unlockableBackgroundDict, "background");
    const core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    WarnMissing(profile.UnlockedShooterIDList(), m_unlockableShooterDict, "shooter");
    WarnMissing(profile.UnlockedBackgroundIDList(), m_unlockableBackgroundDict, "background");
    BuildShooterShop();
    BuildBackgroundShop();
}

void UnlockableManager::BuildShooterShop() {
    engine::ui::GridLayout* grid = m_shooterLayout.Get();
    UnlockableShooter* tmpl = m_unlockableShooterTemplate.Get();
    // Without a grid or a template no buttons are made, but lookups by ID still work because the
    // index is filled before this.
    if (!grid || !tmpl) return;
    const core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    const std::vector<int>& owned = profile.UnlockedShooterIDList();
    for (size_t i = 0; i < m_unlockableShooterList.size(); ++i) {
        const ShooterItem& item = m_unlockableShooterList[i];
        // A duplicate ID gets no button: it could never be told apart from the first.
        if (m_unlockableShooterDict.at(item.ID()) != i) continue;
        engine::GameObject* copy =
            engine::Instantiate(tmpl->gameObject(), {}, {}, &grid->gameObject());
        auto* button = copy->GetComponent<UnlockableShooter>();
        button->SetShooterProperties(item.ShooterStyle(), item.LockedSprite(),
                                     item.ShooterBulletStyle(), item.ID(), item.Price());
        button->SetCannonTips(item.CannonTips());
        if (Owns(owned, item.ID())) button->UnlockWithoutGoldSpending();
        // Checked apart from ownership, so a selected shooter that is not in the owned list is
        // still marked.
        if (item.ID() == profile.SelectedShooterID()) button->ShowAsSelected();
    }
}

void UnlockableManager::BuildBackgroundShop() {
    engine::ui::GridLayout* grid = m_backgroundLayout.Get();
    UnlockableBackground* tmpl = m_unlockableBackgroundTemplate.Get();
    if (!grid || !tmpl) return;
    const core::Player& profile = core::GameManager::Instance()->PlayerProfile();
    const std::vector<int>& owned = profile.UnlockedBackgroundIDList();
    for (size_t i = 0; i < m_unlockableBackgroundList.size(); ++i) {
        const BackgroundItem& item = m_unlockableBackgroundList[i];
        // Skips repeated IDs as the shooter shop does: with IDs 4, 7, 4 the entry at position 2
        // finds position 0 in the index and gets no button.
        if (m_unlockableBackgroundDict.at(item.ID()) != i) continue;
        engine::GameObject* copy =
            engine::Instantiate(tmpl->gameObject(), {}, {}, &grid->gameObject());
        auto* button = copy->GetComponent<UnlockableBackground>();
        // Must precede the two calls below: they show the unlocked picture that this sets, and
        // ShowAsSelected needs the shop menu that this finds.
        button->SetBackgroundProperties(item.Background(), item.ID(), item.Price());
        if (Owns(owned, item.ID())) button->UnlockWithoutGoldSpending();
        if (item.ID() == profile.SelectedBackgroundID()) button->ShowAsSelected();
    }
}

// Null for an ID the catalog lacks, so callers must check. The pointer leads into the list itself
// and holds only while that list is not changed.
const ShooterItem* UnlockableManager::GetUnlockableShooterByID(int id) const {
    auto it = m_unlockableShooterDict.find(id);
    return it == m_unlockableShooterDict.end() ? nullptr : &m_unlockableShooterList[it->second];
}

const BackgroundItem* UnlockableManager::GetUnlockableBackgroundByID(int id) const {
    auto it = m_unlockableBackgroundDict.find(id);
    return it == m_unlockableBackgroundDict.end() ? nullptr
                                                  : &m_unlockableBackgroundList[it->second];
}

}  // namespace progression
