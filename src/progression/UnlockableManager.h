#pragma once

#include <map>
#include <vector>

#include "core/MonoManager.h"
#include "progression/BackgroundItem.h"
#include "progression/ShooterItem.h"

namespace progression {

// The catalog of shooter looks and backgrounds, looked up by ID.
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

  private:
    std::map<int, size_t> m_unlockableShooterDict;
    std::map<int, size_t> m_unlockableBackgroundDict;
};

}  // namespace progression
