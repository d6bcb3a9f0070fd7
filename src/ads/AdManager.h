#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/MonoManager.h"
#include "engine/ads/AdSdk.h"

namespace ads {

// Keeps the banner, interstitial and rewarded advertisements loaded and shows them on request.
// Registered by the base creation step of the managers.
//
// The SDK calls the handlers below on its own thread: they only change the counters and flags
// (atomics) and call the SDK, and the current banner and interstitial are swapped under a lock.
class AdManager : public core::MonoManager<AdManager> {
    ENGINE_COMPONENT(AdManager)
  public:
    AdManager() = default;
    AdManager(const AdManager& other);

    // Initialises the network and starts loading the ads; with no network (none installed) the
    // game runs without ads and every call below does nothing.
    void Start() override;
    // Cuts the handlers off: an event that arrives later reaches no one.
    void OnDestroy() override;
    // Cuts them off too: a world that ends frees its objects without destroying them one by
    // one, while the network's thread may be delivering a load's answer.
    ~AdManager() override;

    // Makes and loads a new banner at the bottom (the old one is let go).
    void RequestBannerAd();
    // Shows the current banner, interstitial or rewarded video, and returns it (null when there
    // is none: no network, or nothing made yet).
    std::shared_ptr<engine::ads::BannerView> ShowBannerAd();
    std::shared_ptr<engine::ads::InterstitialAd> ShowInterAd();
    engine::ads::RewardBasedVideoAd* ShowRewardAd();

    bool IsBannerLoaded() const { return m_isBannerAdLoaded; }
    bool IsInterAdLoaded() const { return m_isInterAdLoaded; }
    bool IsRewardAdLoaded() const { return m_isRewardAdLoaded; }
    // Failed loads counted towards kMaximumRetry (a load of the video or banner resets its
    // count; the interstitial's never resets).
    int VideoAdLoadTry() const { return m_videoAdLoadTry; }
    int BannerAdLoadTry() const { return m_bannerAdLoadTry; }
    int InterAdLoadTry() const { return m_interAdLoadTry; }
    // The banner and interstitial made last, from any thread (null before the first).
    std::shared_ptr<engine::ads::BannerView> CurrentBanner() const;
    std::shared_ptr<engine::ads::InterstitialAd> CurrentInterstitial() const;

    // Scene-configured: the network's identifiers.
    std::string m_appID;
    std::string m_bannerID;
    std::string m_interAddID;
    std::string m_getTripleGemAdID;
    std::string m_secondChanceAdID;  // named for the second-chance offer; nothing reads it
    std::string m_testVideoAd;       // the test identifiers; nothing reads them
    std::string m_testBannerAd;
    std::string m_testInterAd;

    // A failed load is retried at once while the raised counter is at most this.
    static constexpr int kMaximumRetry = 9;

  private:
    // The handlers hold this, not the manager: once the manager has gone (OnDestroy clears
    // `owner` under the lock, waiting for a handler that runs), a late event finds no one.
    struct Guard {
        std::mutex mutex;
        AdManager* owner = nullptr;
    };
    template <class Fn>
    engine::ads::AdHandler Handler(Fn fn);

    void RequestInterstitialAd();
    void RequestRewarBasedVideo();

    engine::ads::AdNetwork* m_network = nullptr;
    engine::ads::RewardBasedVideoAd* m_rewardBasedVideoAd = nullptr;
    mutable std::mutex m_adsMutex;
    std::shared_ptr<engine::ads::BannerView> m_bannerAd;
    std::shared_ptr<engine::ads::InterstitialAd> m_interAd;
    std::atomic<int> m_videoAdLoadTry{0};
    std::atomic<int> m_bannerAdLoadTry{0};
    // Never reset, on purpose (the game's rule): a successful interstitial load does not clear it,
    // so over a long run the interstitial gets 10 failed loads in all, not 10 in a row.
    std::atomic<int> m_interAdLoadTry{0};
    std::atomic<bool> m_isBannerAdLoaded{false};
    // Nothing sets the interstitial's and the rewarded video's flags, so they read false: kept
    // as the game has them (the ads themselves say whether they are loaded).
    std::atomic<bool> m_isInterAdLoaded{false};
    std::atomic<bool> m_isRewardAdLoaded{false};
    std::shared_ptr<Guard> m_guard;
};

}  // namespace ads
