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
        m_engine.RunFrame(m_platform.FrameDelta());
        m_platform.Present();
        ++frames;
    }
    m_engine.Shutdown();
    m_platform.Shutdown();
    return frames;
}

}  // namespace engine
