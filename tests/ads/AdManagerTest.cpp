#include <thread>

#include "ads/AdManager.h"
#include "core/MonoManager.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdNetwork.h"

namespace {

using engine::ads::AdEventArgs;
using testing_support::ScriptedAdNetwork;

// The ad manager on a scripted SDK whose events the test fires, from another thread as an SDK
// does.
class AdManagerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::ads::AdNetwork::Install(Eng().GetWorld(), &sdk);
        Load([this] {
            manager = TestWorld().Create("AdManager")->AddComponent<ads::AdManager>();
            manager->m_appID = "app";
            manager->m_getTripleGemAdID = "rewarded-unit";
        });
    }
    // Fires an event on a thread of its own and waits for its handlers.
    static void FromSdkThread(engine::ads::AdEvent& event, AdEventArgs args = {}) {
        std::thread([&event, args] { event.Invoke(args); }).join();
    }
    void FailVideo(int times) {
        for (int i = 0; i < times; ++i)
            FromSdkThread(sdk.video.OnAdFailedToLoad, {"No fill", {}, 0.0});
    }

    ScriptedAdNetwork sdk;
    ads::AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, StartInitialisesAndRequestsTheVideoTheBannerAndTheInterstitial) {
    EXPECT_EQ(sdk.initialisedWith, "app");
    EXPECT_EQ(sdk.video.loads, 1);
    EXPECT_EQ(sdk.video.lastUnit, "rewarded-unit");
    ASSERT_EQ(sdk.banners.size(), 1u);
    EXPECT_EQ(sdk.banners[0]->loads, 1);
    EXPECT_EQ(sdk.bannerSize.width, 320);
    EXPECT_EQ(sdk.bannerSize.height, 50);
    ASSERT_EQ(sdk.interstitials.size(), 1u);
    EXPECT_EQ(sdk.interstitials[0]->loads, 1);
}

// A run of failures gets ten attempts in all; a success starts the count again.
TEST_F(AdManagerTest, AFailedVideoIsRetriedNineTimesInARowAndASuccessResetsTheCount) {
    FailVideo(9);
    EXPECT_EQ(sdk.video.loads, 10) << "the first request and nine retries";
    FailVideo(1);
    EXPECT_EQ(sdk.video.loads, 10) << "the tenth failure in a row ends the retries";
    EXPECT_EQ(manager->VideoAdLoadTry(), 10);

    sdk.video.LoadAd({}, "rewarded-unit");  // as after the app's next start
    FromSdkThread(sdk.video.OnAdLoaded);
    EXPECT_EQ(manager->VideoAdLoadTry(), 0);
    const int before = sdk.video.loads;
    FailVideo(10);
    EXPECT_EQ(sdk.video.loads, before + 9);
}

TEST_F(AdManagerTest, ALoadedBannerIsHiddenUntilShownAndAClosedOneIsReplaced) {
    auto first = sdk.banners[0];
    FromSdkThread(first->OnAdLoaded);
    EXPECT_FALSE(first->shown) << "hidden as soon as it has loaded";
    EXPECT_TRUE(manager->IsBannerLoaded());
    EXPECT_EQ(manager->ShowBannerAd().get(), first.get());
    EXPECT_TRUE(first->shown);

    FromSdkThread(first->OnAdClosed);
    EXPECT_TRUE(first->destroyed);
    ASSERT_EQ(sdk.banners.size(), 2u);
    EXPECT_EQ(manager->CurrentBanner().get(), sdk.banners[1].get());
    EXPECT_FALSE(manager->IsBannerLoaded()) << "until the new one loads";

    // A failed banner is retried with a new banner object each time, ten attempts in all.
    for (int i = 0; i < 10; ++i)
        FromSdkThread(sdk.banners.back()->OnAdFailedToLoad, {"No fill", {}, 0.0});
    EXPECT_EQ(sdk.banners.size(), 2u + 9u);
    EXPECT_EQ(manager->BannerAdLoadTry(), 10);
}

// As specified, a loaded interstitial does not reset its failure count: over a run it gets ten
// failed loads in all.
TEST_F(AdManagerTest, TheInterstitialFailureCountIsNeverReset) {
    for (int i = 0; i < 3; ++i)
        FromSdkThread(sdk.interstitials.back()->OnAdFailedToLoad, {"No fill", {}, 0.0});
    FromSdkThread(sdk.interstitials.back()->OnAdLoaded);
    EXPECT_EQ(manager->InterAdLoadTry(), 3);
    for (int i = 0; i < 7; ++i)
        FromSdkThread(sdk.interstitials.back()->OnAdFailedToLoad, {"No fill", {}, 0.0});
    EXPECT_EQ(manager->InterAdLoadTry(), 10);
    EXPECT_EQ(sdk.interstitials.size(), 1u + 9u) << "no retry after the tenth failure";

    // Shown and closed: destroyed and replaced.
    EXPECT_EQ(manager->ShowInterAd().get(), sdk.interstitials.back().get());
    EXPECT_EQ(sdk.interstitials.back()->shows, 1);
    FromSdkThread(sdk.interstitials.back()->OnAdClosed);
    EXPECT_TRUE(sdk.interstitials[9]->destroyed);
    EXPECT_EQ(sdk.interstitials.size(), 11u);
}

TEST_F(AdManagerTest, BothRewardedOffersShowTheOneVideoAndAClosedVideoIsRequestedAgain) {
    EXPECT_EQ(manager->ShowRewardAd(), &sdk.video);
    EXPECT_EQ(manager->ShowRewardAd(), &sdk.video);
    EXPECT_EQ(sdk.video.shows, 2);
    FromSdkThread(sdk.video.OnAdClosed);
    EXPECT_EQ(sdk.video.loads, 2);
    EXPECT_EQ(sdk.video.lastUnit, "rewarded-unit");
}

// Once the manager has gone, a late event finds no one.
TEST_F(AdManagerTest, EventsAfterTheManagerIsDestroyedAreIgnored) {
    engine::DestroyImmediate(&manager->gameObject());
    FailVideo(1);
    EXPECT_EQ(sdk.video.loads, 1);
}

// A world that ends frees the manager with its objects, while an SDK's thread may still answer a
// load: the answer finds no one then either.
TEST_F(AdManagerTest, EventsAfterTheWorldHasEndedAreIgnored) {
    m_engine.reset();
    FailVideo(1);
    EXPECT_EQ(sdk.video.loads, 1);
}

}  // namespace
