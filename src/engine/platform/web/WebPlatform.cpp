#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/platform/web/WebVibration.h"

namespace engine {

namespace {

WebPlatform* g_platform = nullptr;
FrameDriver* g_driver = nullptr;
std::function<void()>* g_onEnd = nullptr;

// One display frame of the browser: one driver step, and the end of the run once it is over.
void Tick() {
    if (!g_driver) return;
    if (g_driver->Step()) return;
    emscripten_cancel_main_loop();
    g_driver = nullptr;
    WebStorage::Sync();
    if (g_onEnd && *g_onEnd) (*g_onEnd)();
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_platform) g_platform->OnPageEvent(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void splitfire_page_event(int hidden) {
    if (g_platform) g_platform->OnPageEvent(hidden != 0);
}

// The game frames run so far, for the page's tests: a paused game runs none.
extern "C" EMSCRIPTEN_KEEPALIVE double splitfire_frames() {
    return g_driver ? static_cast<double>(g_driver->Frames()) : -1.0;
}

WebPlatform::WebPlatform(SdlPlatform::Options options)
    : PlatformWrapper([&options] {
          options.paceFrames = false;
          options.audioAtFirstPress = true;
          return std::make_unique<SdlPlatform>(std::move(options));
      }()),
      // A plain pointer: the options' move above copied it and left it in place.
      m_world(options.world) {
    g_platform = this;
}

WebPlatform::~WebPlatform() {
    if (g_platform == this) g_platform = nullptr;
}

Status WebPlatform::Init() {
    if (Status started = PlatformWrapper::Init(); !started) return started;
    if (m_world) InstallWebVibration(*m_world);
    // Leaving the page (pagehide) reaches splitfire_page_event from the page's script.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
    // A page that starts hidden (opened in a background tab) waits paused.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        m_hidden = visibility.hidden != 0;
    return {};
}

void WebPlatform::OnPageEvent(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    Inner().HoldSound(m_hidden || m_adHeld);
    // A hidden page gets no more display frames: the pause (and its save) runs now, in one
    // step out of turn, the way every pause reaches the game.
    if (hidden && g_driver) Tick();
    Log::Info(hidden ? "The page is hidden: the game is paused"
                     : "The page is back: the game goes on");
}

void WebPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    PlatformWrapper::PollEvents(input, events);
    input.escapeDown = false;
    if (m_hidden != m_reportedHidden) {
        m_reportedHidden = m_hidden;
        if (m_hidden) {
            events.pause = true;
            events.resume = false;
        } else {
            events.resume = true;
        }
    }
    // The window's own focus events (a click outside the page) must not resume a hidden page.
    if (m_hidden && events.resume) events.resume = false;
}

void WebPlatform::Present() {
    PlatformWrapper::Present();
    if (!m_presented) {
        m_presented = true;
        EM_ASM({
            if (Module['splitfireFirstFrame']) Module['splitfireFirstFrame']();
        });
    }
    WebStorage::Sync();
}

void WebPlatform::HoldSound(bool held) {
    m_adHeld = held;
    Inner().HoldSound(m_hidden || m_adHeld);
}

void WebPlatform::RunInBrowser(FrameDriver& driver, std::function<void()> onEnd) {
    static std::function<void()> end;
    end = std::move(onEnd);
    g_onEnd = &end;
    g_driver = &driver;
    EM_ASM({
        if (Module['splitfireRunning']) Module['splitfireRunning']();
    });
    // 0: at the display's rate (requestAnimationFrame); true: main's stack stays as it is, so
    // the objects main made live on while the browser calls Tick.
    emscripten_set_main_loop(&Tick, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine
