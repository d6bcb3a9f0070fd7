#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine
namespace core {
class GameManager;
class Player;
}  // namespace core
namespace audio {
class AudioManager;
}
namespace shooter {
class ShooterController;
}
namespace ui {
class EndLevelPanel;
class UIHUDController;
class MainUIController;
}  // namespace ui
namespace scenery {
class BackgroundController;
}

namespace gameplay {

class CircleBlock;
class Gold;
class LevelConfig;

// Runs the levels: starts one on a tap, has its blocks made and thrown, counts destructions,
// keeps the score and the level's gold, and ends the level won or lost.
class GameController : public engine::Behaviour {
    ENGINE_COMPONENT(GameController)
  public:
    enum class GameState : int32_t {
        Ready = 0,
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        Finished = 4
    };

    GameController();

    // Properties.
    void SetPredefinedBlockPool(const std::vector<engine::Ref<CircleBlock>>& pool) {
        m_preDefinedBlockPool = pool;
    }
    int ActiveBlockCount() const { return m_activeBlockCount; }
    void SetActiveBlockCount(int count) { m_activeBlockCount = count; }
    int DestroyedBlockCount() const { return m_destroyedBlockCount; }
    void SetDestroyedBlockCount(int count);
    int TotalBlockCountToDestroy() const { return m_totalBlockCountToDestroy; }
    GameState CurrentGameState() const { return m_gameState; }
    void SetCurrentGameState(GameState state);
    int Gold() const { return m_gold; }
    int Score() const { return m_score; }

    // Public operations.
    void StartLevel();
    void EndLevel();
    void FailLevel();
    void ContinueGame();
    void UpdateScore(int score);
    void UpdateUILevelText(int level);
    void AddSubBlockToSubBlockPool(CircleBlock* subBlock);
    engine::GameObject* GetNonActiveEffect();
    void GainGoldForLevel(int gold);
    void SetMaximumBlockIndex();
    void CalculateTotalBlockCount();
    bool RandomBool();
    // Smallest base points first; blocks with equal points keep their creation order.
    static void SortByBasePoint(std::vector<CircleBlock*>& blocks);

    // Read access for tests and tools.
    const std::vector<engine::Ref<CircleBlock>>& RuntimeBlockPool() const {
        return m_runtimeBlockPool;
    }
    const std::vector<engine::Ref<CircleBlock>>& SubBlockPool() const { return m_subBlockPool; }
    const std::vector<engine::Ref<gameplay::Gold>>& GoldList() const { return m_goldList; }
    const std::vector<engine::Ref<engine::GameObject>>& HitEffectPool() const {
        return m_bulletHitEffectPool;
    }
    bool IsThrowing() const { return static_cast<bool>(c_throwBlocksOnGameArea); }
    int MaximumBlockTypeIndex() const { return m_maximumBlockTypeIndex; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Scene-configured.
    std::vector<engine::Ref<CircleBlock>> m_preDefinedBlockPool;
    engine::Ref<LevelConfig> m_levelConfig;
    engine::Ref<engine::GameObject> m_bulletHitEffectTemplate;
    engine::Ref<gameplay::Gold> m_goldTemplate;
    engine::Ref<core::GameManager> m_gameManager;
    engine::Ref<ui::EndLevelPanel> m_endLevelPanel;
    engine::Ref<shooter::ShooterController> m_shooterController;
    engine::Ref<ui::UIHUDController> m_uiHudController;
    engine::Ref<ui::MainUIController> m_mainUIController;
    engine::Ref<scenery::BackgroundController> m_bgController;
    engine::Ref<engine::BoxCollider2D> m_leftBoundaryCollider;
    engine::Ref<engine::BoxCollider2D> m_rightBoundaryCollider;

  private:
    void TapToStart();
    void ListenGameFinish();
    void PopulateBlockPool();
    void ThrowBlocksOnGameArea();
    void ActivateLevelEndPanel(bool isLevelSuccess);
    void KillAllBlocks();
    void AttachGoldsToBlocks();
    void DestroyGolds();
    void PopulateHitEffectPool();
    void SetBoundaryColliderPositions();

    engine::Routine CPopulateBlockPool();
    engine::Routine CThrowBlocksOnGameArea(size_t first);
    engine::Routine COnLevelSuccess();
    engine::Routine COnLevelFailed();
    engine::Routine COnContinue();

    core::GameManager& Manager();
    core::Player& Profile();

    std::vector<engine::Ref<CircleBlock>> m_runtimeBlockPool;
    std::vector<engine::Ref<engine::GameObject>> m_bulletHitEffectPool;
    std::vector<engine::Ref<CircleBlock>> m_subBlockPool;
    std::vector<engine::Ref<gameplay::Gold>> m_goldList;
    GameState m_gameState = GameState::Ready;
    int m_activeBlockCount = 0;
    int m_destroyedBlockCount = 0;
    int m_totalBlockCountToDestroy = 0;
    float m_leftBlockSpawnPoint;
    float m_rightBlockSpawnPoint;
    int m_score = 0;
    int m_gold = 0;
    int m_maximumBlockTypeIndex = 1;
    // How many blocks the throw routine has let in during this level: a continued level
    // resumes from there.
    size_t m_thrownBlockCount = 0;
    engine::RoutineHandle c_populateBlockPool;
    engine::RoutineHandle c_throwBlocksOnGameArea;
    engine::RoutineHandle c_gameFinishedSuccesfully;
    engine::RoutineHandle c_onLevelFailed;
    engine::RoutineHandle c_onContinue;
    engine::Ref<audio::AudioManager> m_audioManager;
};

}  // namespace gameplay
