#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PlatformWrapper.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

class FrameDriver;

// The game in a browser page: SDL draws into the page's canvas and reads its touches, mouse and
// keys (the window's own backend, told that the browser paces the frames and allows sound only
// after a press); this layer adds what a page has and a window has not.
//
// - Lifecycle: a hidden page (another tab, the phone's home button, a locked screen) is the
//   phone's pause, and leaving the page (pagehide) is its quit: both pause the game, stop its
//   sound and save at once, from the page's own event, because a hidden page gets no more frames.
//   The page coming back resumes it.
// - A page cannot close itself: the Escape key does nothing here; leaving the page is the quit.
// - Saves: the game's data folder lives in the page's memory; after every change it is copied
//   to the browser's storage (see WebStorage), and restored from it before the game starts.
class WebPlatform final : public PlatformWrapper {
  public:
    explicit WebPlatform(SdlPlatform::Options options);
    ~WebPlatform() override;

    Status Init() override;
    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    void Present() override;
    void HoldSound(bool held) override;

    // Runs the driver's frames on the browser's display clock until the game ends; never returns
    // (the page keeps running after main). `onEnd` runs once the quit path has run.
    [[noreturn]] static void RunInBrowser(FrameDriver& driver, std::function<void()> onEnd);

    // The page was hidden or left (true), or is back (false).
    void OnPageEvent(bool hidden);

  private:
    World* m_world = nullptr;       // where the browser's vibrator is installed
    bool m_hidden = false;          // the page is hidden or being left
    bool m_reportedHidden = false;  // the game has been told
    bool m_adHeld = false;
    bool m_presented = false;
};

}  // namespace engine
