#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdOverlayPlatform.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioClockPlatform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/StartClockPlatform.h"
#include "engine/scene/World.h"

namespace {

// The real platform at the bottom of the app's layers, counting what reaches it.
class CountingPlatform final : public engine::Platform {
  public:
    struct Seen {
        int inits = 0, polls = 0, presents = 0, shutdowns = 0, holds = 0, releases = 0;
    };
    explicit CountingPlatform(Seen& seen) : m_seen(seen) {}
    engine::Status Init() override {
        ++m_seen.inits;
        return {};
    }
    void PollEvents(engine::InputFrame&, engine::PlatformEvents&) override { ++m_seen.polls; }
    double FrameDelta() override { return 0.25; }
    void Present() override { ++m_seen.presents; }
    void Shutdown() override { ++m_seen.shutdowns; }
    void HoldSound(bool held) override { ++(held ? m_seen.holds : m_seen.releases); }

  private:
    Seen& m_seen;
};

// The app stacks the start timer over the sound's clock over the ad overlay over the real
// platform; a call none of them changes must still reach the real one, the sound hold included.
TEST(PlatformLayers, EveryLayerPassesOnWhatItDoesNotChange) {
    CountingPlatform::Seen seen;
    engine::ads::SimulatedAdNetwork::Options options;
    options.manualClock = true;
    engine::ads::SimulatedAdNetwork network(options);
    engine::AudioMixer mixer;
    const engine::World shown;  // the world the overlay shows
    std::unique_ptr<engine::Platform> app =
        std::make_unique<engine::StartClockPlatform>(std::make_unique<engine::AudioClockPlatform>(
            std::make_unique<engine::ads::AdOverlayPlatform>(
                std::make_unique<CountingPlatform>(seen), network, shown),
            mixer));

    EXPECT_TRUE(app->Init());
    engine::InputFrame input;
    engine::PlatformEvents events;
    app->PollEvents(input, events);
    EXPECT_EQ(app->FrameDelta(), 0.25);
    app->Present();
    app->HoldSound(true);
    app->HoldSound(false);
    app->Shutdown();

    EXPECT_EQ(seen.inits, 1);
    EXPECT_EQ(seen.polls, 1);
    EXPECT_EQ(seen.presents, 1);
    EXPECT_EQ(seen.holds, 1);
    EXPECT_EQ(seen.releases, 1);
    EXPECT_EQ(seen.shutdowns, 1);
}

}  // namespace
