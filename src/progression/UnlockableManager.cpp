#include "progression/UnlockableManager.h"

namespace progression {

void UnlockableManager::Awake() {
    if (m_dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
    for (size_t i = 0; i < m_unlockableShooterList.size(); ++i)
        m_unlockableShooterDict[m_unlockableShooterList[i].ID()] = i;
    for (size_t i = 0; i < m_unlockableBackgroundList.size(); ++i)
        m_unlockableBackgroundDict[m_unlockableBackgroundList[i].ID()] = i;
}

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
