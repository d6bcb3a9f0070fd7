#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <future>
#include <string>
#include <system_error>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/sdl/RendererChoice.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/X11Guard.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/storage/FileAccess.h"
#include "engine/threads/Threads.h"

namespace engine {

namespace {

constexpr const char* kTitle = "Splitfire";
// The mouse as a finger (--touch) is a device no touch screen reports.
constexpr PointerTracker::FingerKey kMouseFinger{INT64_MIN, 0};
// Sleep only when a frame ends this much earlier than the display's refresh: real vsync waits
// inside SDL_RenderPresent and never comes near it.
constexpr double kPacingSlack = 0.0015;
constexpr double kFpsPeriod = 0.5;

std::string WindowError() {
    const char* reason = SDL_GetError();
    return std::string("cannot open a window (") + (reason && *reason ? reason : "unknown error") +
           "); try --headless";
}

// The game numbers mouse buttons left, right, middle.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool AnyPress(const InputFrame& input) {
    for (int i = 0; i < input.touchCount; ++i)
        if (input.touches[static_cast<size_t>(i)].phase == TouchPhase::Began) return true;
    for (bool down : input.mouseDown)
        if (down) return true;
    return false;
}

// The game's fonts opened on a thread of their own; none (the caller opens them) without
// threads or when no thread can start.
std::future<SdlRenderer::Fonts> OpenFontsMeanwhile() {
    if constexpr (kHasThreads) {
        try {
            return std::async(std::launch::async, &SdlRenderer::OpenFonts);
        } catch (const std::system_error&) {
        }
    }
    return {};
}

}  // namespace

SdlPlatform::SdlPlatform(Options options) : m_options(std::move(options)) {}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

Status SdlPlatform::Init() {
    // The frame driver handles SIGINT and SIGTERM itself, through the game's quit path.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches arrive as touches; --touch is the only way the mouse becomes a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The fonts need no display: they are read and opened while it connects, which is most of
    // the window's start.
    std::future<SdlRenderer::Fonts> fonts = OpenFontsMeanwhile();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail(WindowError());
    }
    m_sdlStarted = true;
    // With no display SDL falls back to drawing into memory: the game would run unseen. That is
    // only right when asked for (SDL_VIDEODRIVER=offscreen, for screenshots without a display).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        return Fail("cannot open a window (no display found); try --headless");
    }

    // A window taller than the screen (960 on a 768-pixel laptop) shrinks, keeping its shape.
    int width = m_options.width;
    int height = m_options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const double fit =
            std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!m_window) {
        return Fail(WindowError());
    }
    SDL_SetWindowMinimumSize(m_window, 90, 160);
    X11Guard::Install(m_window, &FrameDriver::QuitNow);

    ChooseRenderer(m_window);
    m_renderer =
        SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) {
        return Fail(WindowError());
    }

    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        m_frameTime = 1.0 / mode.refresh_rate;
    m_counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());

    m_draw = std::make_unique<SdlRenderer>(m_renderer);
    if (Status opened = m_draw->UseFonts(fonts.valid() ? fonts.get() : SdlRenderer::OpenFonts());
        !opened)
        Log::Warning("renderer: " + opened.Reason() + "; no text shows");
    UpdateLayout();
    if (!m_options.audioAtFirstPress) OpenAudio();
    return {};
}

void SdlPlatform::OpenAudio() {
    AudioMixer* mixer = m_options.world ? m_options.world->Mixer() : nullptr;
    if (!mixer) return;
    m_audio = std::make_unique<SdlAudioDevice>(*mixer);
    m_audio->OpenInBackground();
}

void SdlPlatform::PollAudio() {
    if (!m_audio) return;
    if (Result<SdlAudioDevice::State> polled = m_audio->Poll(); !polled) {
        // The mixer stays on the frame clock, so sounds still start and end on time.
        Log::Warning("audio: cannot open a sound device (" + polled.Reason() +
                     "); playing without sound");
        m_audio.reset();
    }
}

bool SdlPlatform::Fullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlPlatform::UpdateLayout() {
    int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputW, &outputH);
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    m_pixelsPerPointX = windowW > 0 ? static_cast<float>(outputW) / windowW : 1.0f;
    m_pixelsPerPointY = windowH > 0 ? static_cast<float>(outputH) / windowH : 1.0f;
    if (outputW == m_layout.OutputWidth() && outputH == m_layout.OutputHeight()) return;
    m_layout = FieldLayout(outputW, outputH);
    if (m_options.world) m_options.world->GetScreen().SetSize(m_layout.Width(), m_layout.Height());
}

Vec2 SdlPlatform::WindowToField(float x, float y) const {
    return m_layout.PointerToField({x * m_pixelsPerPointX, y * m_pixelsPerPointY});
}

void SdlPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    PollAudio();
    m_pointers.BeginFrame();
    UpdateLayout();
    const FieldLayout before = m_layout;
    KeysSeen keys;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, events, keys);
    if (X11Guard::WindowLost()) events.quit = true;
    // The window changed size or went full screen: a mouse that has not moved since is now over
    // another point of the field.
    if (m_layout != before && SDL_GetMouseFocus() == m_window) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        m_pointers.MouseMoved(
            WindowToField(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    input = InputFrame{};
    m_pointers.Fill(input);
    if (m_options.audioAtFirstPress && !m_audio && !m_audioTried && AnyPress(input)) {
        m_audioTried = true;
        OpenAudio();
    }
    input.escapeDown = keys.escape;
    input.f11Down = keys.f11;
}

void SdlPlatform::Handle(const SDL_Event& event, PlatformEvents& events, KeysSeen& keys) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m_pointers.CancelAll();
            SetPaused(true, events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, events);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event, events);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            // A phone's back key is the game's escape.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                keys.escape = true;
            if (event.key.keysym.sym == SDLK_F11) {
                keys.f11 = true;
                ToggleFullscreen();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The mouse events SDL makes up from touches: the touches themselves already count.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 at = WindowToField(static_cast<float>(event.button.x) + 0.5f,
                                          static_cast<float>(event.button.y) + 0.5f);
            m_pointers.MouseMoved(at);
            if (m_options.touchFromMouse && button == 0) {
                if (down)
                    m_pointers.FingerDown(kMouseFinger, at);
                else
                    m_pointers.FingerUp(kMouseFinger, at);
            } else {
                m_pointers.MouseButton(button, down);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 at = WindowToField(static_cast<float>(event.motion.x) + 0.5f,
                                          static_cast<float>(event.motion.y) + 0.5f);
            m_pointers.MouseMoved(at);
            if (m_options.touchFromMouse && (event.motion.state & SDL_BUTTON_LMASK))
                m_pointers.FingerMoved(kMouseFinger, at);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger coordinates are 0..1 across the window.
            const Vec2 at = m_layout.PointerToField(
                {event.tfinger.x * static_cast<float>(m_layout.OutputWidth()),
                 event.tfinger.y * static_cast<float>(m_layout.OutputHeight())});
            const PointerTracker::FingerKey key{event.tfinger.touchId, event.tfinger.fingerId};
            if (event.type == SDL_FINGERDOWN)
                m_pointers.FingerDown(key, at);
            else if (event.type == SDL_FINGERMOTION)
                m_pointers.FingerMoved(key, at);
            else
                m_pointers.FingerUp(key, at);
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::HandleWindow(const SDL_Event& event, PlatformEvents& events) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Fingers and buttons held when the window went away will not report their release.
            m_pointers.CancelAll();
            SetPaused(true, events);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false, events);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateLayout();
            break;
        default:
            break;
    }
}

void SdlPlatform::SetPaused(bool paused, PlatformEvents& events) {
    if (paused == m_paused) return;
    m_paused = paused;
    (paused ? events.pause : events.resume) = true;
    if (m_audio) m_audio->SetPaused(m_paused || m_soundHeld);
}

void SdlPlatform::HoldSound(bool held) {
    m_soundHeld = held;
    if (m_audio) m_audio->SetPaused(m_paused || m_soundHeld);
}

void SdlPlatform::ToggleFullscreen() {
    SDL_SetWindowFullscreen(m_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateLayout();
}

double SdlPlatform::FrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first frame has no previous one: it counts as one refresh.
    double seconds = m_frameTime;
    if (m_lastDelta != 0)
        seconds =
            now >= m_lastDelta ? static_cast<double>(now - m_lastDelta) / m_counterFrequency : 0.0;
    m_lastDelta = now;
    CountFrame(seconds);
    return seconds;
}

void SdlPlatform::CountFrame(double seconds) {
    if (!m_options.showFps) return;
    m_fpsSeconds += seconds;
    ++m_fpsFrames;
    if (m_fpsSeconds < kFpsPeriod) return;
    const double average = m_fpsSeconds / m_fpsFrames;
    std::snprintf(m_fpsText, sizeof m_fpsText, "%.1f ms  %.0f fps", average * 1000.0,
                  average > 0.0 ? 1.0 / average : 0.0);
    m_fpsSeconds = 0.0;
    m_fpsFrames = 0;
}

void SdlPlatform::Present() {
    if (!m_renderer || X11Guard::WindowLost()) return;
    m_draw->Draw(m_options.world, m_layout);
    if (m_options.showFps && m_fpsText[0]) m_draw->DrawOverlay(m_fpsText, m_layout);
    // The back buffer, before presenting: after it its contents are undefined.
    if (!m_options.screenshotPath.empty()) KeepFrame();
    SDL_RenderPresent(m_renderer);
    Pace();
}

void SdlPlatform::Pace() {
    if (!m_options.paceFrames) return;
    // Without working vsync (no compositor, a virtual display, a minimised window) frames would
    // spin as fast as the CPU allows; keep them to the display's rate instead.
    const uint64_t now = SDL_GetPerformanceCounter();
    if (m_lastPresent != 0 && now >= m_lastPresent) {
        const double elapsed = static_cast<double>(now - m_lastPresent) / m_counterFrequency;
        const double early = m_frameTime - elapsed - kPacingSlack;
        if (early > 0.001) SDL_Delay(static_cast<Uint32>(early * 1000.0));
    }
    m_lastPresent = SDL_GetPerformanceCounter();
}

void SdlPlatform::KeepFrame() {
    const int w = m_layout.OutputWidth();
    const int h = m_layout.OutputHeight();
    if (w <= 0 || h <= 0) return;
    // One buffer for the whole run; it only reallocates if the window grows.
    m_shot.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    const bool read =
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, m_shot.data(), w * 3) == 0;
    m_shotWidth = read ? w : 0;
    m_shotHeight = read ? h : 0;
}

void SdlPlatform::WriteScreenshot() {
    const std::string& path = m_options.screenshotPath;
    if (m_shotWidth <= 0 || m_shotHeight <= 0) {
        Log::Warning("screenshot: no frame was drawn, nothing written to " + path);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        m_shot.data(), m_shotWidth, m_shotHeight, 24, m_shotWidth * 3, SDL_PIXELFORMAT_RGB24);
    // Opened here without blocking, and only when it is a regular file (or new): a FIFO or a
    // device given as the picture would hang the quit path.
    int fd = -1;
    const int openError = files::OpenForWriting(path, fd);
    std::FILE* out = openError == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (openError == 0 && !out) ::close(fd);
    SDL_RWops* target = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
    if (out && !target) std::fclose(out);
    bool ok = false;
    if (surface && target) {
        ok = IMG_SavePNG_RW(surface, target, 1) == 0;  // it closes the file, written or not
        target = nullptr;
    }
    if (target) SDL_RWclose(target);
    if (surface) SDL_FreeSurface(surface);
    if (ok)
        Log::Info("screenshot: " + path);
    else
        Log::Error("screenshot: cannot write " + path + " (" +
                   (openError != 0 ? files::ErrorText(openError, path) : SDL_GetError()) + ")");
}

void SdlPlatform::Shutdown() {
    if (!m_options.screenshotPath.empty() && m_renderer && !X11Guard::WindowLost())
        WriteScreenshot();
    m_draw.reset();  // its textures belong to the renderer
    // The sound device closes before SDL quits.
    m_audio.reset();
    if (X11Guard::WindowLost()) {
        // Destroying what is already gone raises X errors after SDL has put Xlib's own handler
        // back, which ends the process; the process ends anyway.
        m_renderer = nullptr;
        m_window = nullptr;
        m_sdlStarted = false;
        return;
    }
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_sdlStarted) SDL_Quit();
    m_sdlStarted = false;
}

}  // namespace engine
