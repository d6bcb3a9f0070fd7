#include "gameplay/GameController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Memory.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/CircleBlock.h"
#include "gameplay/Constants.h"
#include "gameplay/Gold.h"
#include "gameplay/LevelConfig.h"
#include "scenery/BackgroundController.h"
#include "shooter/Shooter.h"
#include "shooter/ShooterController.h"
#include "ui/EndLevelPanel.h"
#include "ui/GeneralSettings.h"
#include "ui/MainUIController.h"
#include "ui/UIHUDController.h"

namespace gameplay {

using engine::GameObject;
using engine::Routine;

GameController::GameController() : m_leftBlockSpawnPoint(-6.0f), m_rightBlockSpawnPoint(6.0f) {}

core::GameManager& GameController::Manager() {
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    return *m_gameManager;
}

core::Player& GameController::Profile() {
    return Manager().PlayerProfile();
}

void GameController::Awake() {
    if (!m_gameManager) m_gameManager = core::GameManager::Instance();
    if (!m_audioManager) m_audioManager = audio::AudioManager::Instance();
    m_gameState = GameState::Ready;
    SetBoundaryColliderPositions();
}

void GameController::Start() {
    PopulateHitEffectPool();
    PopulateGoldPool();
}

void GameController::OnDisable() {
    m_runtimeBlockPool.Clear();
    m_activeBlockCount = 0;
}

void GameController::SetCurrentGameState(GameState state) {
    m_gameState = state;
    if (m_mainUIController) m_mainUIController->DoMenuOperation(state);
}

void GameController::SetDestroyedBlockCount(int count) {
    m_destroyedBlockCount = count;
    if (m_uiHudController)
        m_uiHudController->FillBar(static_cast<float>(m_destroyedBlockCount) /
                                   static_cast<float>(m_totalBlockCountToDestroy));
    if (m_destroyedBlockCount == m_totalBlockCountToDestroy) ListenGameFinish();
}

// ---- Tap to start ------------------------------------------------------------------------------

void GameController::Update() {
    TapToStart();
}

void GameController::TapToStart() {
    // A tap while the main screen is still coming back was meant for the screen before it.
    if (m_mainUIController && !m_mainUIController->MainScreenTakesPresses()) return;
    if (GetWorld().GetInput().TouchCount() > 0) {
        engine::Touch touch = GetWorld().GetInput().GetTouch(0);
        if (touch.phase != engine::TouchPhase::Began) return;
        if (GetWorld().GetEventSystem().IsPointerOverGameObject(touch.fingerId)) return;
    } else {
        if (!GetWorld().GetInput().GetMouseButtonDown(0)) return;
        if (GetWorld().GetEventSystem().IsPointerOverGameObject()) return;
    }
    if (m_gameState == GameState::Ready) StartLevel();
}

// ---- Level start and end -----------------------------------------------------------------------

void GameController::StartLevel() {
    engine::Log::Info("Starting level " + std::to_string(Profile().Level() + 1));
    if (m_mainUIController) {
        ui::GeneralSettings* general = m_mainUIController->General();
        if (general && general->CurrentMenuState() == ui::GeneralSettings::MenuState::Open)
            general->StartMenuOperations();
    }
    if (m_bgController) m_bgController->SetBackground();
    if (m_audioManager) m_audioManager->SetGameMusic();
    SetMaximumBlockIndex();
    if (m_audioManager) m_audioManager->CrossFadeMenuMusicToGameMusic();
    m_destroyedBlockCount = 0;
    m_totalBlockCountToDestroy = 0;
    // The last level's blocks, coins and effects are gone by now: their pages go back to the
    // system before this level's are made, or a long run's memory creeps up level by level.
    engine::ReturnFreeMemory();
    Manager().PrepareMirrorsForPlay();
    PopulateBlockPool();
    GetWorld().GetTime().SetTimeScale(1.0f);
    if (m_shooterController && m_shooterController->ActiveShooter())
        m_shooterController->ActiveShooter()->ResetShooter();
    SetCurrentGameState(GameState::Playing);
    m_thrownBlockCount = 0;
    ThrowBlocksOnGameArea();
}

void GameController::EndLevel() {
    if (m_audioManager) m_audioManager->StopAll();
    SetCurrentGameState(GameState::Finished);
    if (c_throwBlocksOnGameArea) StopCoroutine(c_throwBlocksOnGameArea);
    KillAllBlocks();
    DestroyGolds();
    m_activeBlockCount = 0;
    if (m_shooterController) m_shooterController->DestroyAllBullets();
    if (m_uiHudController) {
        m_uiHudController->ResetAllValues();
        m_uiHudController->UpdateLevel(Profile().Level());
    }
    GetWorld().GetTime().SetTimeScale(1.0f);
    m_score = 0;
    m_gold = 0;
    // The panel may have tripled the level's gold.
    Manager().SaveAtLevelEnd("level ended");
}

void GameController::KillAllBlocks() {
    for (auto& block : m_runtimeBlockPool)
        if (block) block->KillBlock();
    for (auto& block : m_subBlockPool)
        if (block) block->KillBlock();
    m_runtimeBlockPool.Clear();
    m_subBlockPool.clear();
}

// ---- Losing and continuing ---------------------------------------------------------------------

void GameController::FailLevel() {
    if (!c_onLevelFailed) c_onLevelFailed = StartCoroutine(COnLevelFailed());
}

Routine GameController::COnLevelFailed() {
    if (m_audioManager) m_audioManager->PauseAll();
    co_await engine::WaitForEndOfFrame{};
    SetCurrentGameState(GameState::Paused);
    ActivateLevelEndPanel(false);
    Manager().SaveAtLevelEnd("level lost");
    c_onLevelFailed.Reset();
}

void GameController::ContinueGame() {
    if (!c_onContinue) c_onContinue = StartCoroutine(COnContinue());
}

Routine GameController::COnContinue() {
    if (auto* audioManager = audio::AudioManager::Instance()) audioManager->UnPauseAll();
    SetCurrentGameState(GameState::Playing);
    Manager().SaveAtLevelEnd("level continued");
    // A throw routine that found the level paused has ended: let the blocks it had not thrown
    // in now, so the continued level can still be won.
    if (!c_throwBlocksOnGameArea && m_thrownBlockCount < m_runtimeBlockPool.size())
        ThrowBlocksOnGameArea();
    float velocity = 0.0f;
    while (GetWorld().GetTime().TimeScale() < 1.0f) {
        float scale = engine::Mathf::SmoothDamp(GetWorld().GetTime().TimeScale(), 1.01f, velocity,
                                                1.0f, 10.0f, 0.06f);
        GetWorld().GetTime().SetTimeScale(scale);
        if (m_audioManager) m_audioManager->SetGameMusicPitch(scale);
        co_await engine::WaitForEndOfFrame{};
    }
    GetWorld().GetTime().SetTimeScale(1.0f);
    if (m_audioManager) m_audioManager->SetGameMusicPitch(1.0f);
    c_onContinue.Reset();
}

// ---- Winning -----------------------------------------------------------------------------------

void GameController::ListenGameFinish() {
    if (!c_gameFinishedSuccesfully) c_gameFinishedSuccesfully = StartCoroutine(COnLevelSuccess());
}

Routine GameController::COnLevelSuccess() {
    if (m_audioManager) m_audioManager->StopAll();
    co_await engine::WaitForEndOfFrame{};
    engine::Log::Info("Level Finished Successfully!");
    SetCurrentGameState(GameState::Finished);
    KillAllBlocks();
    DestroyGolds();
    m_activeBlockCount = 0;
    Manager().SetCurrentLevel(Profile().Level() + 1);
    if (m_shooterController) m_shooterController->DestroyAllBullets();
    m_destroyedBlockCount = 0;
    m_totalBlockCountToDestroy = 0;
    ActivateLevelEndPanel(true);
    if (m_uiHudController) m_uiHudController->UpdateLevel(Profile().Level());
    Manager().SaveAtLevelEnd("level won");
    c_gameFinishedSuccesfully.Reset();
}

void GameController::ActivateLevelEndPanel(bool isLevelSuccess) {
    if (!m_endLevelPanel) return;
    m_endLevelPanel->SetIsLevelSucceeded(isLevelSuccess);
    m_endLevelPanel->gameObject().SetActive(true);
    m_endLevelPanel->SetCoinValue(m_gold);
    m_endLevelPanel->SetScoreValue(m_score);
    // The one-based number of the level just played: a win has already raised the profile's
    // level, a loss has not.
    m_endLevelPanel->SetLevelValue(isLevelSuccess ? Profile().Level() : Profile().Level() + 1);
}

// ---- Score and gold ----------------------------------------------------------------------------

void GameController::UpdateScore(int score) {
    m_score += score;
    if (m_uiHudController) m_uiHudController->UpdateScore(m_score);
    if (m_score > Profile().HighestScore()) Profile().SetHighestScore(m_score);
}

void GameController::UpdateUILevelText(int level) {
    if (m_uiHudController) m_uiHudController->UpdateLevel(level);
}

void GameController::GainGoldForLevel(int gold) {
    m_gold = core::SaturatingAdd(m_gold, gold);
}

void GameController::AddSubBlockToSubBlockPool(CircleBlock* subBlock) {
    m_subBlockPool.emplace_back(subBlock);
}

// ---- Hit effects -------------------------------------------------------------------------------

// A faster gun needs more effects at once. One for each bullet of the longest pool any fire speed
// has is more than can play together: an effect is over within 0.3 s, and the gun fires at most
// one volley of three a frame, 54 shots in 0.3 s at 60 frames a second. Made once, before the
// first level: made at level starts as upgrades came, each stayed for good among a level's
// short-lived blocks and coins, and a long run's memory rose step by step.
void GameController::PopulateHitEffectPool() {
    if (!m_bulletHitEffectTemplate) return;
    const size_t want = static_cast<size_t>(shooter::ShooterController::LargestPoolLength());
    m_bulletHitEffectPool.Reserve(want);
    while (m_bulletHitEffectPool.size() < want) {
        GameObject* effect = engine::Instantiate(*m_bulletHitEffectTemplate, {-10, -10, 0});
        m_bulletHitEffectPool.Add(effect);
    }
}

GameObject* GameController::GetNonActiveEffect() {
    // Every effect busy: null; the hit still counts, only its sparks are skipped.
    return m_bulletHitEffectPool.FirstFree();
}

// ---- Level generation --------------------------------------------------------------------------

void GameController::SetMaximumBlockIndex() {
    m_maximumBlockTypeIndex = Profile().Level() >= 5 ? 2 : 1;
}

bool GameController::RandomBool() {
    return GetWorld().GetRandom().Range(0, 2) == 0;
}

void GameController::PopulateBlockPool() {
    if (!c_populateBlockPool) c_populateBlockPool = StartCoroutine(CPopulateBlockPool());
}

Routine GameController::CPopulateBlockPool() {
    const LevelConfig& config = *m_levelConfig;
    const int row = config.RowFor(Profile().Level());
    const size_t r = static_cast<size_t>(row);
    const int n = config.BlockCountPerLevel()[r];
    const int minPoint = config.MinBlockPointPerLevel()[r];
    const int maxPoint = config.MaxBlockPointPerLevel()[r];
    const Constants& constants = Constants::Get(GetWorld());
    std::vector<CircleBlock*> created;
    created.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int k = GetWorld().GetRandom().Range(0, m_maximumBlockTypeIndex + 1);
        int templateIndex = std::min(k, static_cast<int>(m_preDefinedBlockPool.size()) - 1);
        CircleBlock& tmpl = *m_preDefinedBlockPool[static_cast<size_t>(templateIndex)];
        GameObject* copy = engine::Instantiate(tmpl.gameObject(), {-10, 0, 5});
        CircleBlock* block = copy->GetComponent<CircleBlock>();
        // The upper bound is inclusive; at the capped rows it cannot be raised past the int
        // range, so the draw runs over [min, max) there.
        int upper = maxPoint < LevelConfig::kPointCap ? maxPoint + 1 : maxPoint;
        int p = GetWorld().GetRandom().Range(minPoint, upper);
        block->SetBasePointValue(static_cast<float>(p));
        block->SetCurrentPointValue(static_cast<float>(p));
        block->SetBounceHeight(
            GetWorld().GetRandom().Range(constants.MIN_BOUNCE_HEIGHT, constants.MAX_BOUNCE_HEIGHT));
        block->SetSceneGameController(this);
        block->SetIsLeftBlock(RandomBool());
        float x = block->IsLeftBlock() ? m_leftBlockSpawnPoint : m_rightBlockSpawnPoint;
        copy->transform().SetPosition({x, block->BounceHeight(), 5});
        created.push_back(block);
    }
    SortByBasePoint(created);
    for (CircleBlock* block : created)
        m_runtimeBlockPool.Add(block);
    CalculateTotalBlockCount();
    // Every sub-block released in play has its place already: a split allocates nothing.
    m_subBlockPool.reserve(static_cast<size_t>(std::max(m_totalBlockCountToDestroy, 0)));
    AttachGoldsToBlocks();
    co_await engine::WaitForEndOfFrame{};
    c_populateBlockPool.Reset();
}

void GameController::SortByBasePoint(std::vector<CircleBlock*>& blocks) {
    std::stable_sort(blocks.begin(), blocks.end(), [](CircleBlock* a, CircleBlock* b) {
        return a->BasePoint() < b->BasePoint();
    });
}

void GameController::CalculateTotalBlockCount() {
    for (auto& block : m_runtimeBlockPool) {
        int s = static_cast<int>(block->BlockSize());
        m_totalBlockCountToDestroy += (1 << (s + 1)) - 1;
    }
}

// ---- Coins -------------------------------------------------------------------------------------

// The count per block is drawn as the level is made, and each block keeps only that and the
// coins' worth; the coin objects come from the pool when the block breaks.
void GameController::AttachGoldsToBlocks() {
    if (!m_goldTemplate) return;
    int hidden = 0;
    for (auto& blockRef : m_runtimeBlockPool) {
        CircleBlock& block = *blockRef;
        float r = GetWorld().GetRandom().Range(0.0f, 1.0f);
        if (r < 0.2f) continue;
        float product = Profile().GoldDropMultiplier() * static_cast<float>(Profile().Level());
        int u = engine::Mathf::CeilToInt(product / 5.0f);
        int upper = u > 4 ? u : 4;
        int n = GetWorld().GetRandom().Range(2, upper);
        block.HideGold(n, core::SaturatingCeil(block.BasePoint() / 3.0f), hidden);
        hidden += n;
    }
    // Every coin let out in play has its place in the list already.
    m_goldList.reserve(m_goldList.size() + static_cast<size_t>(hidden));
}

// Made before the first level, for the most coins out at once with room to spare, so a level's
// coins cost no memory of their own.
void GameController::PopulateGoldPool() {
    if (!m_goldTemplate) return;
    const size_t want = static_cast<size_t>(std::max(m_goldPoolSize, 0));
    m_goldPool.Reserve(want);
    while (m_goldPool.size() < want)
        MakePooledGold();
}

gameplay::Gold* GameController::MakePooledGold() {
    GameObject* coin = engine::Instantiate(m_goldTemplate->gameObject(), {0, 0, 5});
    gameplay::Gold* gold = coin->GetComponent<gameplay::Gold>();
    m_goldPool.Add(gold);
    return gold;
}

gameplay::Gold* GameController::TakeFreeGold(size_t& from) {
    const auto& coins = m_goldPool.Items();
    for (; from < coins.size(); ++from) {
        gameplay::Gold* coin = coins[from].Get();
        if (coin && !coin->gameObject().ActiveSelf()) return coins[from++].Get();
    }
    if (!m_goldTemplate) return nullptr;
    // By a quarter at a time, so a game far beyond the measured ones grows it now and then.
    const size_t first = m_goldPool.size();
    const size_t grown = first + std::max<size_t>(1, first / 4);
    m_goldPool.Reserve(grown);
    while (m_goldPool.size() < grown)
        MakePooledGold();
    engine::Log::Info("Coin pool grown to " + std::to_string(grown) + " coins");
    from = first + 1;
    return m_goldPool[first].Get();
}

void GameController::AddReleasedGold(gameplay::Gold* coin) {
    const int before = coin->ReleaseIndex();
    if (before >= 0 && static_cast<size_t>(before) < m_goldList.size() &&
        m_goldList[static_cast<size_t>(before)].Get() == coin)
        m_goldList[static_cast<size_t>(before)] = nullptr;
    coin->SetReleaseIndex(static_cast<int>(m_goldList.size()));
    m_goldList.emplace_back(coin);
}

// Coins still out fade away and then switch off, back in the pool; the list starts anew.
void GameController::DestroyGolds() {
    for (auto& coin : m_goldList)
        if (coin && coin->gameObject().ActiveSelf()) coin->FadeOut();
    m_goldList.clear();
}

// ---- Throwing and walls ------------------------------------------------------------------------

void GameController::ThrowBlocksOnGameArea() {
    if (!c_throwBlocksOnGameArea)
        c_throwBlocksOnGameArea = StartCoroutine(CThrowBlocksOnGameArea(m_thrownBlockCount));
}

Routine GameController::CThrowBlocksOnGameArea(size_t first) {
    const int cap = Constants::Get(GetWorld()).MAX_BLOCK_COUNT_IN_GAMEPLAY_AREA;
    for (size_t i = first;; ++i) {
        if (i >= m_runtimeBlockPool.size()) break;
        if (ActiveBlockCount() >= cap)
            co_await engine::WaitUntil([this, cap] { return ActiveBlockCount() < cap; });
        if (m_gameState != GameState::Playing) break;
        if (CircleBlock* block = m_runtimeBlockPool[i].Get())
            block->StartEntryToGameAreaAnimation(block->IsLeftBlock());
        m_thrownBlockCount = i + 1;
        co_await engine::WaitForSeconds{static_cast<float>(GetWorld().GetRandom().Range(2, 6))};
    }
    c_throwBlocksOnGameArea.Reset();
}

void GameController::SetBoundaryColliderPositions() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) return;
    const float w = camera->HalfViewWidth();
    if (engine::BoxCollider2D* left = m_leftBoundaryCollider.Get())
        left->transform().SetPosition({-0.5f * left->Size().x - w, 0, 5});
    if (engine::BoxCollider2D* right = m_rightBoundaryCollider.Get())
        right->transform().SetPosition({w + 0.5f * right->Size().x, 0, 5});
}

}  // namespace gameplay
