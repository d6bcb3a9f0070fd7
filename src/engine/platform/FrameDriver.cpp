#include "engine/platform/FrameDriver.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::string Reason(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

int64_t FrameDriver::Run() {
    while (Step()) {
    }
    return m_frames;
}

bool FrameDriver::Step() {
    if (m_finished) return false;
    s_running = this;
    try {
        if (m_engine.QuitRequested() || s_stop.load() ||
            (m_options.frames >= 0 && m_frames >= m_options.frames)) {
            End();
            return false;
        }
        PlatformEvents events;
        m_platform.PollEvents(m_input, events);
        if (events.quit) {
            End();
            return false;
        }
        if (events.pause) m_engine.SetAppPaused(true);
        if (events.resume) m_engine.SetAppPaused(false);
        // Read every time round, so the first frame after a pause does not count the pause.
        const double delta = m_platform.FrameDelta();
        if (m_extraInput) m_extraInput->Fill(m_input);
        m_engine.GetWorld().GetInput().SetFrame(m_input);
        // Every poll, paused or not: what holds the screen in a pause reads its input too.
        if (m_observer) m_observer->OnFrame(delta, m_input, events);
        if (m_engine.AppPaused()) {
            // A paused app runs no frame, as a phone's paused app does: game time, routines,
            // physics and sound stand still. The window keeps its last picture and the loop
            // keeps the display's pace while it waits for the focus to come back. What holds
            // the screen meanwhile (a full-screen ad) reads this poll's input as it presents,
            // so a finger, or the bot's, can close it.
            m_platform.Present();
            return true;
        }
        m_engine.RunFrame(delta);
        m_platform.Present();
        ++m_frames;
        return true;
    } catch (...) {
        // The game's state may be half-way through a frame, but the profile is whole: quit the
        // way a player would, so the session is saved.
        m_failed = true;
        Log::Error("A frame failed (" + Reason(std::current_exception()) +
                   "); quitting through the quit path.");
    }
    End();
    return false;
}

void FrameDriver::End() {
    if (m_finished) return;
    Finish();
    m_platform.Shutdown();
    s_running = nullptr;
}

void FrameDriver::Finish() {
    if (m_finished) return;
    m_finished = true;
    try {
        m_engine.Shutdown();
    } catch (...) {
        m_failed = true;
        Log::Error("The quit path failed (" + Reason(std::current_exception()) + ").");
    }
    if (m_observer) m_observer->OnEnd(m_frames);
}

void FrameDriver::QuitNow() {
    int status = 1;
    if (s_running) {
        s_running->Finish();
        if (s_running->m_exitStatus) status = s_running->m_exitStatus();
    }
    // Not exit(): its handlers would call into the window system that is gone.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace engine
