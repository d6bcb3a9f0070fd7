/*
 * Drives three kinds of advertisement through the network found in Start, each kept going by its
 * own events: a failed load asks again up to the retry limit, and a closed ad asks for the next.
 * Start must come first, because the handlers go through the guard it makes and the requests do
 * nothing without the network. The rewarded video is one object of the network, subscribed to
 * once, while each banner or interstitial is a new object with its own subscriptions. Handlers
 * lock the guard's mutex before the ads' mutex, an order that new code has to keep.
 */
#include "ads/AdManager.h"

namespace ads {

using engine::ads::AdEventArgs;
using engine::ads::AdRequest;

// A copy (Instantiate) starts with no network objects of its own.
AdManager::AdManager(const AdManager& other)
    : core::MonoManager<AdManager>(other),
      m_appID(other.m_appID),
      m_bannerID(other.m_bannerID),
      m_interAddID(other.m_interAddID),
      m_getTripleGemAdID(other.m_getTripleGemAdID),
      m_secondChanceAdID(other.m_secondChanceAdID),
      m_testVideoAd(other.m_testVideoAd),
      m_testBannerAd(other.m_testBannerAd),
      m_testInterAd(other.m_testInterAd) {}

template <class Fn>
engine::ads::AdHandler AdManager::Handler(Fn fn) {
    // Capturing the shared guard instead of `this` keeps the mutex alive for a handler that
    // outlasts the manager.
    std::shared_ptr<Guard> guard = m_guard;
    return [guard, fn](const AdEventArgs& args) {
        // Held while `fn` runs, so handlers run one at a time. The mutex is not recursive: an
        // event delivered on the same thread from inside a handler would lock it twice.
        std::lock_guard lock(guard->mutex);
        if (guard->owner) fn(*guard->owner, args);
    };
}

void AdManager::Start() {
    m_network = engine::ads::AdNetwork::In(GetWorld());
    if (!m_network) return;  // no SDK in this build or run: no ads
    // Must exist before the first Handler call, which copies this pointer. While it is null,
    // OnDestroy has nothing to cut off.
    m_guard = std::make_shared<Guard>();
    m_guard->owner = this;
    m_network->Initialize(m_appID);
    m_rewardBasedVideoAd = &m_network->RewardedVideo();
    auto& video = *m_rewardBasedVideoAd;
    video.OnAdLoaded.Subscribe(
        Handler([](AdManager& m, const AdEventArgs&) { m.m_videoAdLoadTry = 0; }));
    video.OnAdFailedToLoad.Subscribe(Handler([](AdManager& m, const AdEventArgs&) {
        // Failures 1 to 9 in a row each load again; the tenth raises the count to 10 and stops.
        if (++m.m_videoAdLoadTry <= kMaximumRetry) m.RequestRewarBasedVideo();
    }));
    video.OnAdOpening.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    video.OnAdStarted.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    video.OnAdClosed.Subscribe(
        Handler([](AdManager& m, const AdEventArgs&) { m.RequestRewarBasedVideo(); }));
    video.OnAdLeavingApplication.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    // Requested after the subscriptions, so that no answer arrives before its handler is in place.
    RequestRewarBasedVideo();
    RequestBannerAd();
    RequestInterstitialAd();
}

void AdManager::OnDestroy() {
    if (!m_guard) return;
    std::lock_guard lock(m_guard->mutex);
    m_guard->owner = nullptr;
}

AdManager::~AdManager() {
    // Repeating OnDestroy only clears the owner again, so it may have run already.
    OnDestroy();
}

void AdManager::RequestBannerAd() {
    if (!m_network) return;
    auto banner = m_network->CreateBanner(m_bannerID, engine::ads::AdSize::Banner(),
                                          engine::ads::AdPosition::Bottom);
    {
        // Covers the swap alone. A caller that still holds the previous banner from ShowBannerAd
        // keeps that one alive.
        std::lock_guard lock(m_adsMutex);
        m_bannerAd = banner;
    }
    // The banner holds its handlers, so a shared pointer captured in them would make a cycle and
    // the banner would never be freed.
    std::weak_ptr<engine::ads::BannerView> weak = banner;
    banner->OnAdLoaded.Subscribe(Handler([weak](AdManager& m, const AdEventArgs&) {
        m.m_bannerAdLoadTry = 0;
        if (auto b = weak.lock()) b->Hide();
        m.m_isBannerAdLoaded = true;
    }));
    banner->OnAdFailedToLoad.Subscribe(Handler([](AdManager& m, const AdEventArgs&) {
        m.m_isBannerAdLoaded = false;
        if (++m.m_bannerAdLoadTry <= kMaximumRetry) m.RequestBannerAd();
    }));
    banner->OnAdOpening.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    banner->OnAdClosed.Subscribe(Handler([weak](AdManager& m, const AdEventArgs&) {
        if (auto b = weak.lock()) b->Destroy();
        m.RequestBannerAd();
        // Cleared after the new request, yet the new banner's OnAdLoaded on another thread cannot
        // be overwritten by it: that handler waits for the guard's mutex until this one returns.
        m.m_isBannerAdLoaded = false;
    }));
    banner->OnAdLeavingApplication.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    banner->LoadAd(AdRequest{});
}

void AdManager::RequestInterstitialAd() {
    if (!m_network) return;
    auto interstitial = m_network->CreateInterstitial(m_interAddID);
    {
        std::lock_guard lock(m_adsMutex);
        m_interAd = interstitial;
    }
    std::weak_ptr<engine::ads::InterstitialAd> weak = interstitial;
    interstitial->OnAdLoaded.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    interstitial->OnAdFailedToLoad.Subscribe(Handler([](AdManager& m, const AdEventArgs&) {
        if (++m.m_interAdLoadTry <= kMaximumRetry) m.RequestInterstitialAd();
    }));
    interstitial->OnAdOpening.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    interstitial->OnAdClosed.Subscribe(Handler([weak](AdManager& m, const AdEventArgs&) {
        if (auto i = weak.lock()) i->Destroy();
        m.RequestInterstitialAd();
    }));
    interstitial->OnAdLeavingApplication.Subscribe(Handler([](AdManager&, const AdEventArgs&) {}));
    interstitial->LoadAd(AdRequest{});
}

void AdManager::RequestRewarBasedVideo() {
    if (m_rewardBasedVideoAd) m_rewardBasedVideoAd->LoadAd(AdRequest{}, m_getTripleGemAdID);
}

std::shared_ptr<engine::ads::BannerView> AdManager::ShowBannerAd() {
    // A copy taken under the lock, so Show runs with the ads' mutex released and the banner cannot
    // be freed during the call.
    std::shared_ptr<engine::ads::BannerView> banner = CurrentBanner();
    if (banner) banner->Show();
    return banner;
}

std::shared_ptr<engine::ads::InterstitialAd> AdManager::ShowInterAd() {
    std::shared_ptr<engine::ads::InterstitialAd> interstitial = CurrentInterstitial();
    if (interstitial) interstitial->Show();
    return interstitial;
}

engine::ads::RewardBasedVideoAd* AdManager::ShowRewardAd() {
    if (m_rewardBasedVideoAd) m_rewardBasedVideoAd->Show();
    return m_rewardBasedVideoAd;
}

std::shared_ptr<engine::ads::BannerView> AdManager::CurrentBanner() const {
    std::lock_guard lock(m_adsMutex);
    return m_bannerAd;
}

std::shared_ptr<engine::ads::InterstitialAd> AdManager::CurrentInterstitial() const {
    std::lock_guard lock(m_adsMutex);
    return m_interAd;
}

}  // namespace ads
