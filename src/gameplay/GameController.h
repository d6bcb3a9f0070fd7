#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectPool.h"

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
    // Ready: waiting for the tap that starts a level; Playing: a level runs; Paused: lost, its
    // panel up (a second chance may continue it); Finished: won or ended, its panel up.
    enum class GameState : int32_t {
        Ready = 0,
        Stopped = 1,
        Paused = 2,
        Playing = 3,
        Finished = 4
    };

    GameController();

    // Properties.
    // The block templates a level's blocks are copied from, by type index.
    void SetPredefinedBlockPool(const std::vector<engine::Ref<CircleBlock>>& pool) {
        m_preDefinedBlockPool = pool;
    }
    // Blocks on the field now (thrown in and not yet broken).
    int ActiveBlockCount() const { return m_activeBlockCount; }
    void SetActiveBlockCount(int count) { m_activeBlockCount = count; }
    // Blocks and sub-blocks broken this level; setting it fills the HUD's bar, and reaching
    // TotalBlockCountToDestroy() wins the level (at the end of the frame).
    int DestroyedBlockCount() const { return m_destroyedBlockCount; }
    void SetDestroyedBlockCount(int count);
    // Every block and sub-block of the level: a block of size s counts 2^(s+1) - 1.
    int TotalBlockCountToDestroy() const { return m_totalBlockCountToDestroy; }
    // Setting the state also hands it to the main menu controller.
    GameState CurrentGameState() const { return m_gameState; }
    void SetCurrentGameState(GameState state);
    // The gold gathered this level (saturating) and the level's score.
    int Gold() const { return m_gold; }
    int Score() const { return m_score; }

    // Public operations.
    // Makes the level's blocks, sets game time to real speed, resets the shooter
    // and starts throwing the blocks in; the state becomes Playing.
    void StartLevel();
    // Ends the level at once (from its panel): stops the sounds and the throw, removes blocks,
    // coins and bullets, resets the HUD and saves; the state becomes Finished.
    void EndLevel();
    // Loses the level at the end of the frame: sounds paused, state Paused, the panel up as lost,
    // the profile saved. A second call while that is pending does nothing.
    void FailLevel();
    // Continues a lost level after a second chance: sounds back, state Playing, the blocks not
    // yet thrown thrown in, and game time eased back to real speed over about a second.
    void ContinueGame();
    // Adds `score` to the level's score and the HUD; a new best is stored in the profile.
    void UpdateScore(int score);
    void UpdateUILevelText(int level);
    // Keeps a released sub-block with the level's blocks, so the level's end removes it.
    void AddSubBlockToSubBlockPool(CircleBlock* subBlock);
    // A hit effect not in use, or null when every one is (the hit still counts). The effects are
    // made when the scene starts, one for each bullet the fastest gun can have.
    engine::GameObject* GetNonActiveEffect();
    // Adds `gold` to the level's gold, saturating at the ends of the int range.
    void GainGoldForLevel(int gold);
    // The first coin of the pool not in use (switched off) at or after place `from` in the
    // pool's order; `from` moves past it, so a block letting out many coins looks over the pool
    // once. When every coin is out the pool grows by a quarter (at least one coin; that
    // allocates, in the frame that needs it, and logs) and keeps them. Null only without a coin
    // template.
    gameplay::Gold* TakeFreeGold(size_t& from);
    // Keeps a coin let out of a broken block with the level's coins, so the level's end fades it
    // out. A coin collected and let out again in the same level is listed once, at its last
    // release: its earlier entry is emptied.
    void AddReleasedGold(gameplay::Gold* coin);
    // The highest block type a level may use: 2 from level 5 on, 1 before.
    void SetMaximumBlockIndex();
    // Adds the block counts of the level's blocks to TotalBlockCountToDestroy().
    void CalculateTotalBlockCount();
    // Heads or tails, from the world's generator.
    bool RandomBool();
    // Smallest base points first; blocks with equal points keep their creation order.
    static void SortByBasePoint(std::vector<CircleBlock*>& blocks);

    // Read access for tests and tools: the level's blocks in throw order, the released
    // sub-blocks, the coins let out in this level (in the order they came out), the coin pool,
    // and the hit effects.
    const std::vector<engine::Ref<CircleBlock>>& RuntimeBlockPool() const {
        return m_runtimeBlockPool.Items();
    }
    const std::vector<engine::Ref<CircleBlock>>& SubBlockPool() const { return m_subBlockPool; }
    const std::vector<engine::Ref<gameplay::Gold>>& GoldList() const { return m_goldList; }
    const std::vector<engine::Ref<gameplay::Gold>>& GoldPool() const { return m_goldPool.Items(); }
    const std::vector<engine::Ref<engine::GameObject>>& HitEffectPool() const {
        return m_bulletHitEffectPool.Items();
    }
    // The throw routine runs (blocks are still to come in).
    bool IsThrowing() const { return static_cast<bool>(c_throwBlocksOnGameArea); }
    int MaximumBlockTypeIndex() const { return m_maximumBlockTypeIndex; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Scene-configured.
    std::vector<engine::Ref<CircleBlock>> m_preDefinedBlockPool;
    engine::Ref<LevelConfig> m_levelConfig;
    engine::Ref<engine::GameObject> m_bulletHitEffectTemplate;
    engine::Ref<gameplay::Gold> m_goldTemplate;
    // How many coins the pool holds from the scene's start.
    int m_goldPoolSize = 0;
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
    void PopulateGoldPool();
    gameplay::Gold* MakePooledGold();
    void SetBoundaryColliderPositions();

    engine::Routine CPopulateBlockPool();
    engine::Routine CThrowBlocksOnGameArea(size_t first);
    engine::Routine COnLevelSuccess();
    engine::Routine COnLevelFailed();
    engine::Routine COnContinue();

    core::GameManager& Manager();
    core::Player& Profile();

    // The level's blocks, thrown in the order they were added.
    engine::ObjectPool<CircleBlock> m_runtimeBlockPool;
    // An effect is free while its object is switched off.
    engine::ObjectPool<engine::GameObject> m_bulletHitEffectPool;
    std::vector<engine::Ref<CircleBlock>> m_subBlockPool;
    // A coin is free while its object is switched off.
    engine::ObjectPool<gameplay::Gold> m_goldPool;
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
