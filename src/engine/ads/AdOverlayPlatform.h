#pragma once

#include <memory>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWrapper.h"

namespace engine {
class World;
}

namespace engine::ads {

// What shows the simulated network's full-screen card and banner: the game's scene data lays
// them out, and the one of a world installs itself there. Main thread only.
class AdScreen {
  public:
    virtual ~AdScreen() = default;
    // Every frame, paused or not: the card as it stands (kind None: no card), and whether a
    // banner is shown.
    virtual void Present(const SimulatedAdNetwork::Card& card, bool bannerShown) = 0;
    // This frame's input taps the card's close button.
    virtual bool CloseTapped(const InputFrame& input) const = 0;

    // The screen installed in `world`, or null when none is.
    static AdScreen* In(const World& world);
    // Installs `screen` in `world` (null: none); the screen removes itself before it goes.
    static void Install(World& world, AdScreen* screen);
};

// Wraps the app's platform so that a full-screen ad takes the screen the way it does on a phone:
// when the network opens its card the app is paused (the frame driver gets a pause event, the
// game's pause handlers get true and no game frame runs), the card counts down and answers its
// close button while the driver keeps presenting, and once the network has delivered the card's
// closing events the app resumes. A pause of the inner platform (focus lost) holds as well.
//
// With a hand-moved clock it moves the network's clock by each frame's time, so the ads keep the
// pace of the frames and a seeded headless run repeats exactly. It draws on the ad screen of
// `world`, the world it shows, and the card's close button reads that world's input as the frame
// driver installs it each poll (the bot's taps included).
class AdOverlayPlatform final : public PlatformWrapper {
  public:
    AdOverlayPlatform(std::unique_ptr<Platform> inner, SimulatedAdNetwork& network,
                      const World& world)
        : PlatformWrapper(std::move(inner)), m_network(network), m_world(world) {}

    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    double FrameDelta() override;
    void Present() override;

  private:
    SimulatedAdNetwork& m_network;
    const World& m_world;
    double m_lastDelta = 0.0;
    bool m_innerPaused = false;
    bool m_held = false;
};

}  // namespace engine::ads
