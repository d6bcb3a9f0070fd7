#pragma once

#include <map>
#include <vector>

#include "core/MonoManager.h"
#include "engine/object/Ref.h"
#include "progression/BackgroundItem.h"
#include "progression/ShooterItem.h"

namespace engine::ui {
class GridLayout;
}

namespace progression {

class UnlockableBackground;
class UnlockableShooter;

// The catalog of cannon looks and backgrounds: looked up by ID, and the two shops built from it
// as it wakes, one button per entry in catalog order, owned entries shown as owned.
class UnlockableManager : public core::MonoManager<UnlockableManager> {
    ENGINE_COMPONENT(UnlockableManager)
  public:
    void Awake() override;

    // The entry with this ID, or null when the catalog lacks it.
    const ShooterItem* GetUnlockableShooterByID(int id) const;
    const BackgroundItem* GetUnlockableBackgroundByID(int id) const;
    const std::vector<ShooterItem>& UnlockableShooters() const { return m_unlockableShooterList; }
    const std::vector<BackgroundItem>& UnlockableBackgrounds() const {
        return m_unlockableBackgroundList;
    }

    bool m_dontDestroyOnLoad = true;
    std::vector<ShooterItem> m_unlockableShooterList;
    std::vector<BackgroundItem> m_unlockableBackgroundList;
    engine::Ref<engine::ui::GridLayout> m_shooterLayout;
    engine::Ref<engine::ui::GridLayout> m_backgroundLayout;
    engine::Ref<UnlockableShooter> m_unlockableShooterTemplate;
    engine::Ref<UnlockableBackground> m_unlockableBackgroundTemplate;

  private:
    void BuildShooterShop();
    void BuildBackgroundShop();

    std::map<int, size_t> m_unlockableShooterDict;
    std::map<int, size_t> m_unlockableBackgroundDict;
};

}  // namespace progression
