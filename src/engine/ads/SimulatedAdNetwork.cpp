/*
 * Turns ad loads, shows and closings into timed tasks on one heap and raises the ad events as
 * those tasks come due. LoadAd and Show calls post tasks. Either the network's thread or Advance
 * pops them, and a popped task runs with m_mutex released, since handlers may call back into the
 * network and the mutex is not recursive. Tasks in turn set an ad's loaded flag or change the one
 * shared card, which the frame side reads through CardUp and CurrentCard and moves on with
 * StepCard and CloseCard. Methods ending in Locked expect the caller to hold m_mutex.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine::ads {

namespace {

constexpr int64_t kMicros = 1000000;

// Whole microseconds keep due times exact to compare: 0.1 s gives 100000, and a frame of 1/60 s
// rounds to 16667 instead of being cut to 16666.
int64_t ToMicros(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * static_cast<double>(kMicros)));
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest task there. Equal due times fall back to the posting number: of two tasks due at
// 500000, number 3 runs before number 4.
bool Later(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

// Moves the state on in place, so each call gives the next draw and the same seed repeats the same
// sequence. The caller holds m_mutex, as the state is shared by loads of all ads.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// ---- The ad objects ------------------------------------------------------------------------

class SimulatedAdNetwork::Rewarded final : public RewardBasedVideoAd {
  public:
    explicit Rewarded(SimulatedAdNetwork& network) : m_network(network) {}
    void LoadAd(const AdRequest&, const std::string&) override {
        ++m_network.m_loadsRequested;
        // Capturing a bare this is enough here: the network owns this object, and its destructor
        // joins the thread before the members go.
        m_network.Post(m_network.m_options.loadSeconds,
                       [this] { m_network.AnswerLoad(m_loaded, OnAdLoaded, OnAdFailedToLoad); });
    }
    void Show() override {
        // A video is shown once: showing it uses it up.
        if (m_loaded && m_network.ShowFullScreen(CardKind::Rewarded, nullptr)) m_loaded = false;
    }
    bool IsLoaded() const override { return m_loaded; }

  private:
    SimulatedAdNetwork& m_network;
    std::atomic<bool> m_loaded{false};
};

class SimulatedAdNetwork::Banner final : public BannerView,
                                         public std::enable_shared_from_this<Banner> {
  public:
    explicit Banner(SimulatedAdNetwork& network) : m_network(network) {}
    void LoadAd(const AdRequest&) override {
        ++m_network.m_loadsRequested;
        // The caller owns the banner and may drop it before the answer is due, so the task holds
        // only a weak reference. Locking it keeps the banner alive while its handlers run. A
        // banner gone or destroyed by then gets no event and uses up no flaky draw.
        std::weak_ptr<Banner> self = weak_from_this();
        m_network.Post(m_network.m_options.loadSeconds, [this, self] {
            std::shared_ptr<Banner> alive = self.lock();
            if (!alive || m_destroyed) return;
            m_network.AnswerLoad(m_loaded, OnAdLoaded, OnAdFailedToLoad);
        });
    }
    void Show() override { m_shown = true; }
    void Hide() override { m_shown = false; }
    void Destroy() override {
        m_destroyed = true;
        m_shown = false;
    }
    bool IsLoaded() const override { return m_loaded; }
    // Show may come before the load is answered: the banner then turns visible as soon as m_loaded
    // is set.
    bool IsVisible() const override { return m_shown && m_loaded && !m_destroyed; }
    bool IsDestroyed() const override { return m_destroyed; }

  private:
    SimulatedAdNetwork& m_network;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_shown{false};
    std::atomic<bool> m_destroyed{false};
};

class SimulatedAdNetwork::Interstitial final : public InterstitialAd,
                                               public std::enable_shared_from_this<Interstitial> {
  public:
    explicit Interstitial(SimulatedAdNetwork& network) : m_network(network) {}
    void LoadAd(const AdRequest&) override {
        ++m_network.m_loadsRequested;
        std::weak_ptr<Interstitial> self = weak_from_this();
        m_network.Post(m_network.m_options.loadSeconds, [this, self] {
            std::shared_ptr<Interstitial> alive = self.lock();
            if (!alive || m_destroyed) return;
            m_network.AnswerLoad(m_loaded, OnAdLoaded, OnAdFailedToLoad);
        });
    }
    void Show() override {
        // A refused show, because another full-screen ad is pending or up, leaves m_loaded set, so
        // the same ad can be shown later. The shared pointer keeps the ad alive until its opening
        // has been delivered, even if the game lets go of it.
        if (m_loaded && !m_destroyed &&
            m_network.ShowFullScreen(CardKind::Interstitial, shared_from_this()))
            m_loaded = false;
    }
    void Destroy() override {
        m_destroyed = true;
        m_loaded = false;
    }
    bool IsLoaded() const override { return m_loaded; }
    bool IsDestroyed() const override { return m_destroyed; }

  private:
    SimulatedAdNetwork& m_network;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_destroyed{false};
};

// ---- The network ---------------------------------------------------------------------------

bool SimulatedAdNetwork::ParseFill(std::string_view text, Fill& fill) {
    // Matches exactly against FillName, so "flaky" is accepted and "Flaky" is not. On no match,
    // fill keeps its value and the result is false.
    for (Fill f : {Fill::Fill, Fill::Fail, Fill::Flaky, Fill::Off})
        if (text == FillName(f)) {
            fill = f;
            return true;
        }
    return false;
}

const char* SimulatedAdNetwork::FillName(Fill fill) {
    switch (fill) {
        case Fill::Fill:
            return "fill";
        case Fill::Fail:
            return "fail";
        case Fill::Flaky:
            return "flaky";
        case Fill::Off:
            return "off";
    }
    return "fill";
}

SimulatedAdNetwork::SimulatedAdNetwork(Options options)
    : m_options(options),
      m_start(std::chrono::steady_clock::now()),
      m_random(options.seed),
      m_rewarded(std::make_unique<Rewarded>(*this)) {
    // Without threads the network's events go out inside Advance, on the frame clock.
    if (m_options.ownThread || !m_options.manualClock)
        m_thread = std::thread([this] { ThreadMain(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so the thread cannot miss it between testing m_stop and starting to
        // wait. Tasks still queued at that point are dropped without running.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    std::lock_guard lock(m_mutex);
    if (m_options.fill == Fill::Off) {
        Log::Warning("Ads: cannot initialise for " + appId + ": no network; no ads will load");
        return;
    }
    // Fill and Flaky loads succeed only once this is set; with Off it stays false.
    m_initialized = true;
    Log::Info(std::string("Ads: simulated network (") + FillName(m_options.fill) +
              "), test advertisements only");
}

RewardBasedVideoAd& SimulatedAdNetwork::RewardedVideo() {
    return *m_rewarded;
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string&, AdSize,
                                                             AdPosition) {
    auto banner = std::make_shared<Banner>(*this);
    std::lock_guard lock(m_mutex);
    // The list holds weak references and does not keep banners alive, so entries of banners
    // already gone are cleared here before adding another.
    std::erase_if(m_banners, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    m_banners.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string&) {
    return std::make_shared<Interstitial>(*this);
}

int64_t SimulatedAdNetwork::NowLocked() const {
    if (m_options.manualClock) return m_manualNow;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 m_start)
        .count();
}

double SimulatedAdNetwork::Now() const {
    std::lock_guard lock(m_mutex);
    return static_cast<double>(NowLocked()) / kMicros;
}

// Takes m_mutex itself, so call it without the lock. The wake lets a thread sleeping until a later
// due time look at the heap again, as the new task may come first.
void SimulatedAdNetwork::Post(double delaySeconds, std::function<void()> run) {
    {
        std::lock_guard lock(m_mutex);
        PostLocked(delaySeconds, std::move(run));
    }
    m_wake.notify_all();
}

void SimulatedAdNetwork::PostLocked(double delaySeconds, std::function<void()> run) {
    m_tasks.push_back({NowLocked() + ToMicros(delaySeconds), m_seq++, std::move(run)});
    std::push_heap(m_tasks.begin(), m_tasks.end(),
                   [](const Task& a, const Task& b) { return Later(a, b); });
}

// With a load posted at 0 and due at 500000, Advance(0.4) returns at once and a following
// Advance(0.1) delivers the answer. Do not call it from a handler on the network's thread: it
// would wait for m_busy to clear, which needs that handler to return.
void SimulatedAdNetwork::Advance(double seconds) {
    if (!m_options.manualClock) return;
    std::unique_lock lock(m_mutex);
    m_manualNow += ToMicros(seconds);
    // Most frames have nothing due: the thread is not woken for them.
    if (!m_busy && (m_tasks.empty() || m_tasks.front().due > m_manualNow)) return;
    if (!m_thread.joinable()) {
        // No network thread: the due events go out here, in the order the thread keeps.
        RunDueTasks(lock);
        return;
    }
    m_advancing = true;
    m_wake.notify_all();
    // An empty heap is not enough: the last task is popped before it runs, so m_busy must be clear
    // too. Tasks that handlers post with no delay are waited for as well.
    m_idle.wait(lock, [this] {
        return m_stop || (!m_busy && (m_tasks.empty() || m_tasks.front().due > m_manualNow));
    });
    m_advancing = false;
}

void SimulatedAdNetwork::RunDueTasks(std::unique_lock<std::mutex>& lock) {
    // The heap and clock are read afresh after each task, so one posted by a handler and already
    // due goes out in this same call.
    while (!m_tasks.empty() && m_tasks.front().due <= NowLocked()) {
        std::pop_heap(m_tasks.begin(), m_tasks.end(),
                      [](const Task& a, const Task& b) { return Later(a, b); });
        Task task = std::move(m_tasks.back());
        m_tasks.pop_back();
        lock.unlock();
        task.run();
        // Clearing the function may release the last reference to an ad, so it happens before the
        // lock is retaken.
        task.run = nullptr;
        lock.lock();
    }
}

void SimulatedAdNetwork::ThreadMain() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // On a hand-moved clock events go out only inside Advance, never while the main thread
        // runs on: what a frame sees does not depend on how fast this thread woke.
        const bool may = !m_options.manualClock || m_advancing;
        if (may && !m_tasks.empty() && m_tasks.front().due <= NowLocked()) {
            std::pop_heap(m_tasks.begin(), m_tasks.end(),
                          [](const Task& a, const Task& b) { return Later(a, b); });
            Task task = std::move(m_tasks.back());
            m_tasks.pop_back();
            m_busy = true;
            lock.unlock();
            task.run();
            task.run = nullptr;  // what it holds goes before the lock is taken again
            lock.lock();
            m_busy = false;
            continue;
        }
        // Nothing may run now, so a waiting Advance is told to test its condition again.
        m_idle.notify_all();
        // On the manual clock time moves only through Advance, which wakes the thread, so a timed
        // wait would serve nothing. On real time the thread sleeps until the earliest due time.
        if (m_options.manualClock || m_tasks.empty())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, m_start + std::chrono::microseconds(m_tasks.front().due));
    }
    m_idle.notify_all();
}

void SimulatedAdNetwork::AnswerLoad(std::atomic<bool>& loaded, AdEvent& onLoaded,
                                    AdEvent& onFailed) {
    const Status outcome = DrawLoadOutcome();
    // The flag is set before the event, so a loaded handler can call Show straight away. A failed
    // load also clears the flag left by an earlier successful one.
    loaded = outcome.Ok();
    if (outcome)
        onLoaded.Invoke();
    else
        onFailed.Invoke(AdEventArgs{outcome.Reason(), {}, 0.0});
}

Status SimulatedAdNetwork::DrawLoadOutcome() {
    std::lock_guard lock(m_mutex);
    switch (m_options.fill) {
        case Fill::Fill:
            if (m_initialized) return {};
            return Fail("Not initialised");
        case Fill::Fail:
            return Fail("No fill");
        case Fill::Flaky:
            // The initialised test comes first, so loads made before Initialize use up no draw and
            // the seeded sequence starts with the first load after it.
            if (m_initialized && (SplitMix(m_random) & 1u) == 0) return {};
            return Fail(m_initialized ? "No fill" : "Not initialised");
        case Fill::Off:
            return Fail("Network error: no connection");
    }
    return Fail("No fill");
}

bool SimulatedAdNetwork::ShowFullScreen(CardKind kind, std::shared_ptr<Interstitial> interstitial) {
    std::lock_guard lock(m_mutex);
    // One full-screen ad at a time: m_showPending covers the delay between Show and the card, when
    // m_card.kind is still None.
    if (m_showPending || m_card.kind != CardKind::None) return false;
    m_showPending = true;
    PostLocked(m_options.showSeconds, [this, kind, interstitial] {
        if (kind == CardKind::Rewarded) {
            // The opening handlers run before the card is set and without the lock, so CardUp
            // turns true only after they have returned.
            m_rewarded->OnAdOpening.Invoke();
            m_rewarded->OnAdStarted.Invoke();
        } else {
            interstitial->OnAdOpening.Invoke();
        }
        std::lock_guard cardLock(m_mutex);
        m_showPending = false;
        m_card = Card{};
        m_card.kind = kind;
        m_card.length =
            kind == CardKind::Rewarded ? m_options.rewardedSeconds : m_options.interstitialSeconds;
        m_cardInterstitial = interstitial;
        ++m_cardsShown;
        Log::Info(kind == CardKind::Rewarded ? "Ads: test rewarded video shown"
                                             : "Ads: test interstitial shown");
    });
    m_wake.notify_all();
    return true;
}

SimulatedAdNetwork::Card SimulatedAdNetwork::CurrentCard() const {
    std::lock_guard lock(m_mutex);
    return m_card;
}

bool SimulatedAdNetwork::CardUp() const {
    std::lock_guard lock(m_mutex);
    return m_card.kind != CardKind::None;
}

void SimulatedAdNetwork::StepCard(double seconds) {
    {
        std::lock_guard lock(m_mutex);
        if (m_card.kind == CardKind::None || m_card.closing) return;
        m_card.elapsed += seconds;
        // The small tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up
        // to 0.9999999999999999 and would otherwise miss a length of 1.
        if (m_card.elapsed + 1e-9 < m_card.length) return;
        // A card that waits for its close button is stepped on past its end, and rewardEarned
        // keeps the reward from being posted again.
        if (m_card.kind == CardKind::Rewarded && !m_card.rewardEarned) {
            m_card.rewardEarned = true;
            PostLocked(0.0, [this] {
                m_rewarded->OnAdRewarded.Invoke(AdEventArgs{{}, "coins", 1.0});
            });
        }
        // Closing after the reward is posted gives the closed event a higher posting number, so at
        // the same due time the reward arrives first.
        if (m_options.closeCardsItself) CloseLocked();
    }
    m_wake.notify_all();
}

void SimulatedAdNetwork::CloseCard() {
    {
        std::lock_guard lock(m_mutex);
        CloseLocked();
    }
    m_wake.notify_all();
}

void SimulatedAdNetwork::CloseLocked() {
    // The closing flag makes a second close do nothing, for instance a tap on a card that has
    // already run out, so the closed event is posted once per card.
    if (m_card.kind == CardKind::None || m_card.closing) return;
    m_card.closing = true;
    const bool rewarded = m_card.kind == CardKind::Rewarded;
    const bool earned = m_card.rewardEarned;
    std::shared_ptr<Interstitial> interstitial = m_cardInterstitial;
    PostLocked(0.0, [this, rewarded, earned, interstitial] {
        if (rewarded)
            m_rewarded->OnAdClosed.Invoke();
        else if (interstitial)
            interstitial->OnAdClosed.Invoke();
        std::lock_guard cardLock(m_mutex);
        Log::Info(!rewarded ? "Ads: test interstitial closed"
                  : earned  ? "Ads: test rewarded video closed, watched to the end"
                            : "Ads: test rewarded video closed early, no reward");
        // The card is cleared only after the closed handlers return, so CardUp stays true while
        // they run. The task's own reference still holds the interstitial past the reset, so the
        // ad is not destroyed under the lock.
        m_card = Card{};
        m_cardInterstitial.reset();
    });
}

bool SimulatedAdNetwork::BannerShown() const {
    std::lock_guard lock(m_mutex);
    for (const auto& weak : m_banners)
        if (auto banner = weak.lock(); banner && banner->IsVisible()) return true;
    return false;
}

}  // namespace engine::ads
