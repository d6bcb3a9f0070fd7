#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/result/Result.h"
#include "engine/threads/Threads.h"

namespace engine::ads {

// An ad network that serves only test advertisements and reaches no server: loads succeed or
// fail after a latency, a shown full-screen ad is a card that says it is a test, and banners are
// a strip the game draws. Like a real SDK it delivers its events from a thread of its own, never
// through the frame loop.
//
// Its clock is either real time (the window) or moved by hand (`Advance`): headless runs move it
// by each frame's time, so a seeded run repeats exactly, and tests move it as they please and
// never sleep. `Advance` returns only once every event due by the new time has been delivered.
class SimulatedAdNetwork final : public AdNetwork {
  public:
    enum class Fill {
        Fill,   // every load succeeds
        Fail,   // every load fails
        Flaky,  // a seeded half of the loads fail
        Off,    // no network: initialising fails, nothing loads, nothing is shown
    };
    static bool ParseFill(std::string_view text, Fill& fill);
    static const char* FillName(Fill fill);

    struct Options {
        Fill fill = Fill::Fill;
        bool manualClock = true;  // false: real time
        // false: no thread of its own; the events go out inside Advance, on the caller's thread
        // (the browser build, which has no threads). Only with the manual clock.
        bool ownThread = kHasThreads;
        bool closeCardsItself = true;  // a card closes when its length has run (headless)
        uint64_t seed = 1;             // the flaky draws
        double loadSeconds = 0.5;      // a load's answer comes this long after the request
        double showSeconds = 0.1;      // a full-screen ad opens this long after Show
        double rewardedSeconds = 5.0;  // the rewarded video's length
        double interstitialSeconds = 3.0;
    };

    enum class CardKind { None, Rewarded, Interstitial };
    // The full-screen card while an ad holds the screen.
    struct Card {
        CardKind kind = CardKind::None;
        double length = 0.0;
        double elapsed = 0.0;
        bool rewardEarned = false;
        bool closing = false;  // closed; its events are on their way
        double SecondsLeft() const { return elapsed < length ? length - elapsed : 0.0; }
    };

    explicit SimulatedAdNetwork(Options options);
    SimulatedAdNetwork() : SimulatedAdNetwork(Options{}) {}
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(const std::string& appId) override;
    RewardBasedVideoAd& RewardedVideo() override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    const Options& GetOptions() const { return m_options; }
    bool ManualClock() const { return m_options.manualClock; }
    // Manual clock only: moves it on, then waits until the events due by then are delivered.
    void Advance(double seconds);
    double Now() const;

    // ---- The full-screen card, on the main thread ----
    Card CurrentCard() const;
    // An ad holds the screen (the app is paused under it) until its closed event is delivered.
    bool CardUp() const;
    // Counts the card's time: a rewarded video watched to its end earns the reward; with
    // closeCardsItself the card then closes.
    void StepCard(double seconds);
    // The card's close button: before the end of a rewarded video, no reward.
    void CloseCard();
    // A banner is loaded, shown and not destroyed.
    bool BannerShown() const;

    // What happened, for the log and for tests.
    int LoadsRequested() const { return m_loadsRequested.load(); }
    int CardsShown() const { return m_cardsShown.load(); }

  private:
    class Rewarded;
    class Banner;
    class Interstitial;
    friend class Rewarded;
    friend class Banner;
    friend class Interstitial;

    struct Task {
        int64_t due;
        uint64_t seq;
        std::function<void()> run;
    };

    int64_t NowLocked() const;
    void Post(double delaySeconds, std::function<void()> run);
    void PostLocked(double delaySeconds, std::function<void()> run);
    // Delivers every event due by now, on the calling thread (a build without threads).
    void RunDueTasks(std::unique_lock<std::mutex>& lock);
    void ThreadMain();
    // Draws a load's outcome on the ad thread: a failure carries the network's message.
    Status DrawLoadOutcome();
    // Answers a load of any kind of ad: its loaded flag, then its loaded or failed event.
    void AnswerLoad(std::atomic<bool>& loaded, AdEvent& onLoaded, AdEvent& onFailed);
    bool ShowFullScreen(CardKind kind, std::shared_ptr<Interstitial> interstitial);
    void CloseLocked();

    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Task> m_tasks;  // a heap, earliest first
    uint64_t m_seq = 0;
    int64_t m_manualNow = 0;  // microseconds
    std::chrono::steady_clock::time_point m_start;
    bool m_stop = false;
    bool m_busy = false;
    bool m_advancing = false;  // hand-moved clock: Advance lets the due events go
    uint64_t m_random;
    bool m_initialized = false;

    Card m_card;
    bool m_showPending = false;
    std::shared_ptr<Interstitial> m_cardInterstitial;
    std::vector<std::weak_ptr<Banner>> m_banners;

    std::atomic<int> m_loadsRequested{0};
    std::atomic<int> m_cardsShown{0};
    std::unique_ptr<Rewarded> m_rewarded;
    std::thread m_thread;
};

}  // namespace engine::ads
