#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdOverlayPlatform.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioClockPlatform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace testing_support {

// The real game on the simulated ad network, stepped as the frame driver steps it: the ad
// overlay sees every frame, and while an ad holds the app paused no game frame runs. The game
// ends in TearDown, before the members here: the network outlives its subscribers.
class AdGameFixture : public GameFixture {
  public:
    using Fill = engine::ads::SimulatedAdNetwork::Fill;

    void SetUp() override {
        GameFixture::SetUp();
        Eng().GetWorld().SetMixer(&mixer);
    }
    // The network must be there before the boot scene starts the ad manager.
    void BootWithAds(Fill fill, uint64_t seed = 7) {
        engine::ads::SimulatedAdNetwork::Options options;
        options.fill = fill;
        options.seed = seed;
        m_network = std::make_unique<engine::ads::SimulatedAdNetwork>(options);
        engine::ads::AdNetwork::Install(Eng().GetWorld(), m_network.get());
        m_overlay = std::make_unique<engine::AudioClockPlatform>(
            std::make_unique<engine::ads::AdOverlayPlatform>(
                std::make_unique<engine::HeadlessPlatform>(), *m_network, Eng().GetWorld()),
            mixer);
        Boot();
    }

    engine::ads::SimulatedAdNetwork& Network() { return *m_network; }

    // One driver frame with this input.
    void Frame(const engine::InputFrame& input = {}) {
        engine::InputFrame polled;
        engine::PlatformEvents events;
        m_overlay->PollEvents(polled, events);
        if (events.pause) Eng().SetAppPaused(true);
        if (events.resume) Eng().SetAppPaused(false);
        Eng().GetWorld().GetInput().SetFrame(input);
        const double delta = m_overlay->FrameDelta();
        if (!Eng().AppPaused()) {
            Eng().RunFrame(delta);
            ++gameFrames;
        }
        m_overlay->Present();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until `done` holds; false if it has not within `limit` frames.
    template <class Done>
    bool FramesUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // A finger tapping, down one frame and up the next.
    void TapAt(engine::Vec2 at = {540, 960}) {
        engine::InputFrame down;
        down.AddTouch(0, at, engine::TouchPhase::Began);
        Frame(down);
        engine::InputFrame up;
        up.AddTouch(0, at, engine::TouchPhase::Ended);
        Frame(up);
    }
    // ... on the middle of a control, as a test robot does.
    void TapOn(const engine::GameObject& control) {
        const engine::ui::Rect r = control.GetComponent<engine::ui::RectTransform>()->ScreenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    template <class T>
    void TapOn(engine::Ref<T>& control) {
        TapOn(control->gameObject());
    }

    int gameFrames = 0;
    engine::AudioMixer mixer;

  private:
    std::unique_ptr<engine::ads::SimulatedAdNetwork> m_network;
    std::unique_ptr<engine::Platform> m_overlay;
};

}  // namespace testing_support
