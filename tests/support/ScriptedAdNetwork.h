/*
 * Implements the engine's ad interfaces with counters, flags and fixed answers, so a test can see
 * what was asked of them and set the pace itself. The network hands out one shared video and a new
 * banner or interstitial per request, and keeps those in lists. Calls on these objects change only
 * their own public fields, which the test reads directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"

namespace testing_support {

// An ad SDK that answers nothing by itself: a test counts the requests and fires the events,
// on its own thread, when and as it likes.
class ScriptedAdNetwork final : public engine::ads::AdNetwork {
  public:
    struct Video final : engine::ads::RewardBasedVideoAd {
        void LoadAd(const engine::ads::AdRequest&, const std::string& unit) override {
            ++loads;
            lastUnit = unit;
        }
        void Show() override { ++shows; }
        // Fixed at false, so a counted load does not by itself make a video ready. The banner and
        // the interstitial below answer true even before a load.
        bool IsLoaded() const override { return false; }
        int loads = 0;
        int shows = 0;
        std::string lastUnit;
    };
    struct Banner final : engine::ads::BannerView {
        // Leaves shown alone, so a banner hidden before its load stays hidden after it.
        void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void Destroy() override { destroyed = true; }
        bool IsLoaded() const override { return true; }
        // Destroy outranks Show: a Show after it sets shown again, yet the banner still reads as
        // not visible.
        bool IsVisible() const override { return shown && !destroyed; }
        bool IsDestroyed() const override { return destroyed; }
        int loads = 0;
        bool shown = true;  // a real SDK shows a banner as it loads
        bool destroyed = false;
    };
    struct Interstitial final : engine::ads::InterstitialAd {
        void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }
        bool IsLoaded() const override { return true; }
        bool IsDestroyed() const override { return destroyed; }
        int loads = 0;
        int shows = 0;
        bool destroyed = false;
    };

    void Initialize(const std::string& appId) override { initialisedWith = appId; }
    engine::ads::RewardBasedVideoAd& RewardedVideo() override { return video; }
    std::shared_ptr<engine::ads::BannerView> CreateBanner(const std::string&,
                                                          engine::ads::AdSize size,
                                                          engine::ads::AdPosition) override {
        bannerSize = size;
        // The list shares ownership with the caller, so a test can still read a banner's flags
        // after the caller has let go of it.
        banners.push_back(std::make_shared<Banner>());
        return banners.back();
    }
    std::shared_ptr<engine::ads::InterstitialAd> CreateInterstitial(const std::string&) override {
        interstitials.push_back(std::make_shared<Interstitial>());
        return interstitials.back();
    }

    Video video;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    // The size from the latest CreateBanner call, 0 by 0 until there is one.
    engine::ads::AdSize bannerSize{0, 0};
    std::string initialisedWith;
};

}  // namespace testing_support
