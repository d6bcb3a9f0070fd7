#include "engine/platform/FrameDriver.h"

namespace engine {

int64_t FrameDriver::Run() {
    int64_t frames = 0;
    InputFrame input;
    while (!m_engine.QuitRequested() && !s_stop.load()) {
        if (m_options.frames >= 0 && frames >= m_options.frames) break;
        PlatformEvents events;
        m_platform.PollEvents(input, events);
        if (m_extraInput) m_extraInput->Fill(input);
        if (events.quit) break;
        if (events.pause) m_engine.SetAppPaused(true);
        if (events.resume) m_engine.SetAppPaused(false);
        Input::SetFrame(input);
        // While the app is paused (a full-screen ad holds it, say) no game frame runs; the
        // platform still presents, and whatever holds the screen steps there.
        const double delta = m_platform.FrameDelta();
        if (!m_engine.AppPaused()) m_engine.RunFrame(delta);
        m_platform.Present();
        ++frames;
    }
    m_engine.Shutdown();
    m_platform.Shutdown();
    return frames;
}

}  // namespace engine
