/*
 * Drives a simulated ad network by a hand-moved clock and checks which events it sends, in what
 * order and on which thread. Each test picks a fill mode, initialises the network, subscribes
 * handlers, asks for loads or shows, and then calls Advance to let the answers out. Handlers may
 * run on the network's own thread, so most tests gather events in a mutex-guarded Recorder. The
 * tests read results right after Advance, which therefore has to return only once the handlers
 * have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/log/Log.h"

namespace {

using engine::ads::AdEventArgs;
using engine::ads::AdRequest;
using engine::ads::SimulatedAdNetwork;
using Fill = SimulatedAdNetwork::Fill;

// What a handler saw, from whichever thread it ran on.
struct Recorder {
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
        if (std::this_thread::get_id() == mainThread) onMainThread = true;
    }
    // Returns a copy made under the lock, so the caller can compare it while handlers go on adding
    // events.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::vector<std::string> events;
    // Taken when the recorder is built, so a test has to build it on the thread it means by
    // "main".
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> onMainThread{false};
};

// Options not named here keep their defaults, the network's own thread among them.
SimulatedAdNetwork::Options With(Fill fill, uint64_t seed = 1) {
    SimulatedAdNetwork::Options options;
    options.fill = fill;
    options.seed = seed;
    return options;
}

void Record(engine::ads::RewardBasedVideoAd& video, Recorder& r) {
    video.OnAdLoaded.Subscribe([&r](const AdEventArgs&) { r.Note("loaded"); });
    // The message goes into the record too, so a test can tell an empty answer from a missing
    // connection.
    video.OnAdFailedToLoad.Subscribe(
        [&r](const AdEventArgs& a) { r.Note("failed: " + a.message); });
    video.OnAdOpening.Subscribe([&r](const AdEventArgs&) { r.Note("opening"); });
    video.OnAdStarted.Subscribe([&r](const AdEventArgs&) { r.Note("started"); });
    video.OnAdRewarded.Subscribe([&r](const AdEventArgs&) { r.Note("rewarded"); });
    video.OnAdClosed.Subscribe([&r](const AdEventArgs&) { r.Note("closed"); });
}

TEST(SimulatedAdNetwork, LoadsAnswerAfterTheirLatencyOnTheNetworksOwnThreadForEachMode) {
    engine::LogCapture log;
    struct Case {
        Fill fill;
        const char* answer;
    };
    for (const Case& c : {Case{Fill::Fill, "loaded"}, Case{Fill::Fail, "failed: No fill"},
                          Case{Fill::Off, "failed: Network error: no connection"}}) {
        SCOPED_TRACE(SimulatedAdNetwork::FillName(c.fill));
        SimulatedAdNetwork network(With(c.fill));
        Recorder r;
        network.Initialize("app");
        Record(network.RewardedVideo(), r);
        network.RewardedVideo().LoadAd(AdRequest{}, "unit");
        // 0.4 s is short of the latency and the next 0.1 s reaches 0.5 s, so the answer is pinned
        // between the two.
        network.Advance(0.4);
        EXPECT_TRUE(r.Events().empty()) << "nothing before the latency";
        network.Advance(0.1);
        EXPECT_EQ(r.Events(), std::vector<std::string>{c.answer});
        EXPECT_FALSE(r.onMainThread) << "events come from the network's thread";
    }
    // The capture spans all three modes, so this shows that the warning came, not which mode sent
    // it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Ads: cannot initialise for app: no network; no ads will load"));
}

TEST(SimulatedAdNetwork, FlakyFailsASeededHalfOfTheLoads) {
    // Plays 60 loads and returns one letter for each answer. `seen` has no lock: the handlers
    // write it during Advance and the loop moves on only afterwards.
    auto outcomes = [](uint64_t seed) {
        SimulatedAdNetwork network(With(Fill::Flaky, seed));
        network.Initialize("app");
        std::string seen;
        auto banner = network.CreateBanner("unit", {}, engine::ads::AdPosition::Bottom);
        banner->OnAdLoaded.Subscribe([&seen](const AdEventArgs&) { seen += 'L'; });
        banner->OnAdFailedToLoad.Subscribe([&seen](const AdEventArgs&) { seen += 'F'; });
        for (int i = 0; i < 60; ++i) {
            banner->LoadAd(AdRequest{});
            network.Advance(0.5);
        }
        return seen;
    };
    const std::string a = outcomes(3);
    EXPECT_EQ(a, outcomes(3)) << "the same seed, the same answers";
    EXPECT_NE(a, outcomes(4));
    // A fair half would be 30 of the 60; 16 to 44 pass. The seed is fixed, so the count does not
    // vary from run to run.
    const auto fails = std::count(a.begin(), a.end(), 'F');
    EXPECT_GT(fails, 15);
    EXPECT_LT(fails, 45);
}

TEST(SimulatedAdNetwork, ARewardedVideoWatchedToItsEndRewardsThenClosesAndClosedEarlyOnlyCloses) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        SimulatedAdNetwork network(With(Fill::Fill));
        Recorder r;
        network.Initialize("app");
        Record(network.RewardedVideo(), r);
        // Asked before any load, this show must not be kept for later: a full second passes with
        // no card.
        network.RewardedVideo().Show();
        network.Advance(1.0);
        EXPECT_FALSE(network.CardUp()) << "nothing loaded, nothing shown";
        network.RewardedVideo().LoadAd(AdRequest{}, "unit");
        network.Advance(0.5);
        network.RewardedVideo().Show();
        // Lets the opening and started events out, which the count of three below relies on.
        network.Advance(0.1);
        ASSERT_TRUE(network.CardUp());
        EXPECT_EQ(network.CurrentCard().kind, SimulatedAdNetwork::CardKind::Rewarded);
        EXPECT_FALSE(network.RewardedVideo().IsLoaded()) << "a shown video is used up";
        // StepCard moves the card's own playing time, not the network's clock, so neither branch
        // delivers an event. The 300 steps of 1/60 s make 5 s, enough for the video to reach its
        // end.
        if (early) {
            network.StepCard(2.0);
            network.CloseCard();
        } else {
            for (int frame = 0; frame < 300; ++frame)
                network.StepCard(1.0 / 60.0);  // closes itself at its end
        }
        // On the hand-moved clock nothing goes out between two Advance calls, even with no
        // latency: a frame never sees half of what the network did.
        EXPECT_TRUE(network.CardUp()) << "up until its closing events are delivered";
        // Loaded, opening and started; the reward and the closing still wait for the next Advance.
        EXPECT_EQ(r.Events().size(), 3u);
        // Moves the clock by nothing but sends what is already due.
        network.Advance(0.0);
        EXPECT_FALSE(network.CardUp());
        const std::vector<std::string> watched{"loaded", "opening", "started", "rewarded",
                                               "closed"};
        const std::vector<std::string> closedEarly{"loaded", "opening", "started", "closed"};
        EXPECT_EQ(r.Events(), early ? closedEarly : watched);
    }
}

TEST(SimulatedAdNetwork, ABannerIsDrawnOnlyWhileLoadedShownAndNotDestroyed) {
    SimulatedAdNetwork network(With(Fill::Fill));
    network.Initialize("app");
    auto banner = network.CreateBanner("unit", {}, engine::ads::AdPosition::Bottom);
    // A show before the load is remembered: once the load answers, the banner appears without a
    // second call.
    banner->Show();
    EXPECT_FALSE(network.BannerShown()) << "not loaded yet";
    banner->LoadAd(AdRequest{});
    network.Advance(0.5);
    EXPECT_TRUE(network.BannerShown());
    banner->Hide();
    EXPECT_FALSE(network.BannerShown());
    // Shown again first, so that the last check proves Destroy takes the banner away, not the
    // earlier Hide.
    banner->Show();
    banner->Destroy();
    EXPECT_FALSE(network.BannerShown());
}

// Handlers that subscribe and unsubscribe others from inside a delivery, on the network's
// thread, while the main thread unsubscribes too: nothing deadlocks, and once Unsubscribe has
// returned its handler never runs again.
TEST(SimulatedAdNetwork, HandlersChangeTheListDuringDeliveriesAndUnsubscribeWaitsForThem) {
    SimulatedAdNetwork network(With(Fill::Fill));
    network.Initialize("app");
    auto& video = network.RewardedVideo();
    std::atomic<int> inner{0};
    std::atomic<bool> gone{false};
    std::atomic<int> afterGone{0};
    std::atomic<engine::ads::AdEvent::Id> innerId{0};
    // Each load swaps the handler on the other event. The exchange takes the old id out, with 0
    // for none, so the same id is not unsubscribed twice.
    video.OnAdLoaded.Subscribe([&](const AdEventArgs&) {
        const auto old = innerId.exchange(0);
        if (old) video.OnAdFailedToLoad.Unsubscribe(old);
        innerId = video.OnAdFailedToLoad.Subscribe([&](const AdEventArgs&) { ++inner; });
    });
    const auto watched = video.OnAdLoaded.Subscribe([&](const AdEventArgs&) {
        if (gone) ++afterGone;
    });
    for (int i = 0; i < 50; ++i) {
        video.LoadAd(AdRequest{}, "unit");
        network.Advance(0.5);
    }
    // `gone` is set only after Unsubscribe has returned. Set earlier, it would count a delivery
    // that was still allowed to run.
    video.OnAdLoaded.Unsubscribe(watched);
    gone = true;
    // Twenty more loads give a handler left in the list the chance to show itself in `afterGone`.
    for (int i = 0; i < 20; ++i) {
        video.LoadAd(AdRequest{}, "unit");
        network.Advance(0.5);
    }
    EXPECT_EQ(afterGone, 0);
    // 70 loads subscribe 70 inner handlers and remove 69, as the first finds no old id.
    EXPECT_EQ(video.OnAdFailedToLoad.HandlerCount(), 1u) << "one inner handler at a time";
}

}  // namespace

// Without a thread of its own (the browser build) the network sends the same events at the
// same moments of its clock, from inside Advance on the caller's thread.
TEST(SimulatedAdNetwork, WithoutItsOwnThreadTheSameEventsGoOutInsideAdvance) {
    // Plays one fixed script on a network with or without its own thread. Seed and calls are the
    // same both times, so a difference in the record can come only from the way events are
    // delivered.
    auto session = [](bool ownThread, bool& anyOnMainThread) {
        SimulatedAdNetwork::Options options = With(Fill::Flaky, 7);
        options.ownThread = ownThread;
        SimulatedAdNetwork network(options);
        Recorder r;
        network.Initialize("app");
        Record(network.RewardedVideo(), r);
        auto banner = network.CreateBanner("unit", {}, engine::ads::AdPosition::Bottom);
        banner->OnAdLoaded.Subscribe([&r](const AdEventArgs&) { r.Note("banner loaded"); });
        banner->OnAdFailedToLoad.Subscribe([&r](const AdEventArgs&) { r.Note("banner failed"); });
        for (int round = 0; round < 6; ++round) {
            banner->LoadAd(AdRequest{});
            network.RewardedVideo().LoadAd(AdRequest{}, "unit");
            // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s latency, so both loads have
            // answered before Show.
            for (int frame = 0; frame < 40; ++frame) {
                network.Advance(1.0 / 60.0);
                std::lock_guard lock(r.mutex);
                r.events.push_back("frame");  // where each event falls among the frames
            }
            network.RewardedVideo().Show();
            // About 6.7 s, room for the card to play out and close before the next round. A round
            // whose video failed to load just passes the time.
            for (int frame = 0; frame < 400; ++frame) {
                network.Advance(1.0 / 60.0);
                if (network.CardUp()) network.StepCard(1.0 / 60.0);
            }
        }
        anyOnMainThread = r.onMainThread;
        return r.Events();
    };
    bool threadOnMain = false, inlineOnMain = false;
    const std::vector<std::string> threaded = session(true, threadOnMain);
    const std::vector<std::string> inlined = session(false, inlineOnMain);
    // The frame marks are compared too, so an event that comes one frame late in the load phase
    // fails here even if the order of events holds.
    EXPECT_EQ(inlined, threaded);
    // These two counts make sure the chosen seed led through both a reward and a failure; without
    // them two dull records could agree.
    EXPECT_GT(std::count(threaded.begin(), threaded.end(), "rewarded"), 0);
    EXPECT_GT(std::count(threaded.begin(), threaded.end(), "banner failed"), 0);
    EXPECT_FALSE(threadOnMain);
    EXPECT_TRUE(inlineOnMain);
}
