#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/ads/AdSdk.h"
#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class UIGroup;
}  // namespace ui
}  // namespace engine
namespace gameplay {
class GameController;
}
namespace audio {
class AudioManager;
}
namespace core {
class GameManager;
}
namespace ads {
class AdManager;
}

namespace ui {

class ScreenFader;

// The overlay that ends every level. After a first loss in a level it offers a second chance (a
// rewarded ad) under a countdown ring while the game slows to a stop; otherwise, and always after
// a win, it fades in the results (title, level, score, gold, best score) with a rewarded ad that
// triples the level's gold and the button that dismisses them behind the screen fader.
//
// The ad notifications arrive on the SDK's thread: their handlers only log and set flags (atomic);
// what a reward brings (the level goes on, the gold) is done on resume, on the main thread.
class EndLevelPanel : public engine::Behaviour {
    ENGINE_COMPONENT(EndLevelPanel)
  public:
    // Which offer the rewarded ad asked for last was for.
    enum class RewardedAdState : int32_t { None = 0, SecondChance = 1, TripleCoin = 2 };

    EndLevelPanel() = default;
    EndLevelPanel(const EndLevelPanel& other);

    bool IsLevelSucceeded() const { return m_isLevelSucceeded; }
    // A win reported while the panel is already up for a loss (a bullet in flight broke the last
    // block) stands: the offer closes and the results show the level as won.
    void SetIsLevelSucceeded(bool succeeded);
    // The results' figures, each shown in its field at once: the level's gold, its score, its
    // one-based number and the best score.
    void SetCoinValue(int value);
    void SetScoreValue(int value);
    void SetLevelValue(int value);
    void SetBestScoreValue(int value);
    int CoinValue() const { return m_coinValue; }
    int ScoreValue() const { return m_scoreValue; }
    int LevelValue() const { return m_levelValue; }
    // Shows the second-chance offer and slows the game (and its music) to a near stop while it
    // fades in, then runs its countdown ring; a full ring skips the offer. A call while it runs
    // does nothing.
    void StartSecondChanceTimer();

    // Button handlers.
    // Dismisses the results behind the screen fader and ends the level: after a win the next
    // level starts; after a loss the game is ready on the main screen (and every
    // m_interstitialAdInterval-th loss shows an interstitial).
    void DismissEndLevelPanel();
    // After a won level: ends it like a dismiss, but goes back to the main screen (the shops and
    // upgrades) instead of straight on to the next level.
    void GoToMainScreen();
    // Fades the offer out and the results in. A call while that runs does nothing.
    void SkipSecondChance();
    // Show the rewarded ad for the triple gold or the second chance (with no ad network, nothing
    // shows; the second chance stops game time, and the countdown still ends the offer).
    void StartTripleCoinAd();
    void StartSecondChanceAd();

    // Ad notification handlers (any thread): they log and set flags; the reward is given on the
    // main thread when the app resumes, and only for the offer asked for last.
    void HandleRewardBasedVideoOpened(const engine::ads::AdEventArgs& args);
    void HandleRewardedAdClosed(const engine::ads::AdEventArgs& args);
    void HandleUserEarnedSecondChanceReward(const engine::ads::AdEventArgs& args);
    void HandleUserEarnedTripleCoinReward(const engine::ads::AdEventArgs& args);
    void HandleRewardedAdFailedToShow(const engine::ads::AdEventArgs& args);

    // Lost levels dismissed since the last interstitial.
    int GameFailCount() const { return m_gameFailCount; }
    // The second chance was taken in this level: a second loss shows the results at once.
    bool IsSecondChanceUsed() const { return m_isSecondChanceUsed; }
    RewardedAdState AdState() const { return m_adState; }
    // "None", "SecondChance" or "TripleCoin", for log lines.
    static const char* AdStateName(RewardedAdState state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Scene-configured.
    engine::Ref<engine::GameObject> m_secondChancePanel;
    engine::Ref<engine::ui::Button> m_secondChanceButton;
    engine::Ref<engine::ui::Image> m_secondChanceButtonStroke;
    engine::Ref<engine::ui::Button> m_skipSecondChanceButton;
    engine::Ref<engine::ui::UIGroup> m_secondChanceGroup;
    engine::Ref<engine::ui::UIGroup> m_endLevelPanelGroup;
    engine::Ref<engine::GameObject> m_endLevelPanel;
    engine::Ref<engine::ui::Text> m_scoreValueField;
    engine::Ref<engine::ui::Text> m_coinValueField;
    engine::Ref<engine::ui::Text> m_levelValueField;
    engine::Ref<engine::ui::Text> m_highestScoreValueField;
    engine::Ref<engine::ui::Button> m_getTripleCoinButton;
    engine::Ref<engine::ui::Button> m_dismissEndLevelPanelButton;
    engine::Ref<engine::ui::Button> m_mainScreenButton;  // shown on a won level's results only
    engine::Ref<engine::GameObject> m_completedTextImage;
    engine::Ref<engine::GameObject> m_failedTextImage;
    engine::Ref<ScreenFader> m_screenFader;
    engine::Ref<gameplay::GameController> m_gameController;
    int m_interstitialAdInterval = 10;

  private:
    engine::Routine CSecondChanceTimer();
    engine::Routine CSkipSecondChance();
    engine::Routine CEndLevelPanelSlideIn();
    void StartEndLevelPanelSlideIn();
    void OnVideoAdFinished();
    void OnTripleCoinAdFinished();
    void DoEndLevelOperations();
    void BindButtons();
    void UnbindButtons();
    void UnsubscribeReward(std::atomic<engine::ads::AdEvent::Id>& id);
    ads::AdManager* Ads();

    bool m_isLevelSucceeded = false;
    bool m_isSecondChanceUsed = false;
    bool m_toMainScreen = false;  // the dismiss under way was the main-screen button's
    std::atomic<bool> m_isSecondChanceRewarded{false};
    std::atomic<bool> m_isTripleCoinRewarded{false};
    std::atomic<bool> m_isReturnedFromAd{false};
    engine::RoutineHandle c_secondChanceTimer;
    engine::RoutineHandle c_endLevelPanelSlide;
    engine::RoutineHandle c_skipSecondChance;
    int m_gameFailCount = 0;
    engine::Ref<audio::AudioManager> m_audioManager;
    engine::Ref<core::GameManager> m_gameManager;
    engine::Ref<ads::AdManager> m_adManager;
    engine::ads::RewardBasedVideoAd* m_ad = nullptr;
    std::shared_ptr<engine::ads::BannerView> m_bannerAd;
    std::atomic<RewardedAdState> m_adState{RewardedAdState::None};

    engine::ads::AdEvent::Id m_closedSubscription = 0;
    engine::ads::AdEvent::Id m_openedSubscription = 0;
    std::atomic<engine::ads::AdEvent::Id> m_secondChanceRewardSubscription{0};
    std::atomic<engine::ads::AdEvent::Id> m_tripleCoinRewardSubscription{0};
    int m_coinValue = 0;
    int m_scoreValue = 0;
    int m_levelValue = 0;
};

}  // namespace ui
