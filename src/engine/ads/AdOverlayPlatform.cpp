#include "engine/ads/AdOverlayPlatform.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace engine::ads {

AdScreen* AdScreen::In(const World& world) {
    return world.Installed<AdScreen>();
}

void AdScreen::Install(World& world, AdScreen* screen) {
    world.Install(screen);
}

void AdOverlayPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    Inner().PollEvents(input, events);
    const bool wasPaused = m_innerPaused || m_held;
    if (events.pause) m_innerPaused = true;
    if (events.resume) m_innerPaused = false;
    // The network's events due by now are delivered before this frame goes on.
    m_network.Advance(m_lastDelta);
    const bool held = m_network.CardUp();
    if (held != m_held) Inner().HoldSound(held);
    m_held = held;
    const bool paused = m_innerPaused || m_held;
    events.pause = !wasPaused && paused;
    events.resume = wasPaused && !paused;
}

double AdOverlayPlatform::FrameDelta() {
    m_lastDelta = Inner().FrameDelta();
    return m_lastDelta;
}

void AdOverlayPlatform::Present() {
    AdScreen* screen = AdScreen::In(m_world);
    if (m_held) {
        if (screen && screen->CloseTapped(m_world.GetInput().Frame())) m_network.CloseCard();
        m_network.StepCard(m_lastDelta);
        // With nothing to show the card there is no button to close it either: it goes at its
        // end rather than hold the app paused for good.
        if (!screen && m_network.CurrentCard().SecondsLeft() <= 0.0) m_network.CloseCard();
    }
    if (screen) screen->Present(m_network.CurrentCard(), m_network.BannerShown());
    Inner().Present();
}

}  // namespace engine::ads
