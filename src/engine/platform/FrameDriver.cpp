#include "engine/platform/FrameDriver.h"

namespace engine {

int64_t FrameDriver::Run() {
    int64_t frames = 0;
    InputFrame input;
    while (!m_engine.QuitRequested() && !s_stop.load()) {
        if (m_options.frames >= 0 && frames >= m_options.frames) break;
        PlatformEvents events;
        m_platform.PollEvents(input, events);
        if (events.quit) break;
        if (events.pause) m_engine.SetAppPaused(true);
        if (events.resume) m_engine.SetAppPaused(false);
        // Read every time round, so the first frame after a pause does not count the pause.
        const double delta = m_platform.FrameDelta();
        if (m_extraInput) m_extraInput->Fill(input);
        Input::SetFrame(input);
        if (m_engine.AppPaused()) {
            // A paused app runs no frame, as a phone's paused app does: game time, routines,
            // physics and sound stand still. The window keeps its last picture and the loop
            // keeps the display's pace while it waits for the focus to come back. What holds the
            // screen meanwhile (a full-screen ad) reads this poll's input as it presents, so a
            // finger, or the bot's, can close it.
            m_platform.Present();
            continue;
        }
        m_engine.RunFrame(delta);
        m_platform.Present();
        ++frames;
    }
    m_engine.Shutdown();
    m_platform.Shutdown();
    return frames;
}

}  // namespace engine
