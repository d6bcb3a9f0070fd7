#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace engine::ads {

// What an advertising SDK hands its event handlers: the sender is the object the event belongs
// to; a failed load carries the network's message, a reward its type and amount.
struct AdEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0.0;
};

using AdHandler = std::function<void(const AdEventArgs&)>;

// One event of an ad object. SDKs deliver their events on threads of their own, so the handler
// list is under a lock; a delivery calls the handlers that were subscribed when it began, without
// holding the list's lock, so a handler may subscribe or unsubscribe others (a reward handler
// subscribed from inside the opening event is common).
class AdEvent {
  public:
    using Id = uint64_t;

    Id Subscribe(AdHandler handler);
    // Once this returns, the handler is not running and will not run again, on any thread: an
    // owner that unsubscribes before it dies is never called afterwards.
    void Unsubscribe(Id id);
    void Invoke(const AdEventArgs& args = {});
    size_t HandlerCount() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<Id, std::shared_ptr<AdHandler>>> m_handlers;
    Id m_next = 1;
    // Held while handlers run: Unsubscribe waits on it, and a handler that unsubscribes from
    // inside a delivery (on the delivering thread) takes it again.
    std::recursive_mutex m_delivering;
};

// The SDK's default request: no keywords, no test devices, no extras.
struct AdRequest {};

struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Bottom };

// The one rewarded-video object of the app.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    // Shows the loaded video; with none loaded nothing is shown and nobody is told.
    virtual void Show() = 0;
    virtual bool IsLoaded() const = 0;

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdStarted;
    AdEvent OnAdClosed;
    AdEvent OnAdRewarded;
    AdEvent OnAdLeavingApplication;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;  // shown, loaded, not destroyed
    virtual bool IsDestroyed() const = 0;

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;
    AdEvent OnAdLeavingApplication;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;  // only a loaded interstitial is shown
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsDestroyed() const = 0;

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;
    AdEvent OnAdLeavingApplication;
};

// The advertising SDK as the game sees it. Its events may arrive on any thread.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual RewardBasedVideoAd& RewardedVideo() = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

    // The network `world`'s game gets its ads from, or none (then there are no ads at all).
    // Whoever installs one keeps it alive longer than the world.
    static AdNetwork* In(const World& world);
    static void Install(World& world, AdNetwork* network);
};

}  // namespace engine::ads
