#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FieldLayout.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PointerTracker.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;
class World;
class SdlAudioDevice;

// A desktop (or phone) window through SDL2: a portrait window, titled "Splitfire", with the 9:16
// field letterboxed inside it; mouse, touch and keys as the game's input; frames paced by the
// display. Present() draws the world (FrameDriver calls it right after each frame) and shows it.
class SdlPlatform final : public Platform {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool touchFromMouse = false;  // the left button is finger 0, not a mouse button
        bool showFps = false;
        std::string screenshotPath;  // a PNG of the last frame, written at Shutdown
        // What Present draws, and whose screen size it sets; none: the empty field.
        World* world = nullptr;
        // A browser paces frames itself (one per display refresh) and must never be slept in.
        bool paceFrames = true;
        // A browser lets a page make sound only after a press: the device opens at the first
        // finger or button down, and the game is silent (on the frame clock) until then.
        bool audioAtFirstPress = false;
    };

    explicit SdlPlatform(Options options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The reason reads after "splitfire: ", e.g. "cannot open a window (...); try --headless".
    Status Init() override;
    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    double FrameDelta() override;
    void Present() override;
    void Shutdown() override;
    void HoldSound(bool held) override;

    const FieldLayout& Layout() const { return m_layout; }
    bool Fullscreen() const;

  private:
    struct KeysSeen {
        bool escape = false;
        bool f11 = false;
    };
    void Handle(const SDL_Event& event, PlatformEvents& events, KeysSeen& keys);
    void HandleWindow(const SDL_Event& event, PlatformEvents& events);
    void SetPaused(bool paused, PlatformEvents& events);
    void ToggleFullscreen();
    void UpdateLayout();
    // A window position in points to the engine's screen (field pixels, y up), kept on the field.
    Vec2 WindowToField(float x, float y) const;
    void CountFrame(double seconds);
    void Pace();
    void KeepFrame();
    void WriteScreenshot();
    // Sound: the installed mixer's device, or silence with a warning when none opens.
    void OpenAudio();
    void PollAudio();

    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_draw;
    std::unique_ptr<SdlAudioDevice> m_audio;
    FieldLayout m_layout;
    float m_pixelsPerPointX = 1.0f;  // output pixels per window point (high-DPI screens)
    float m_pixelsPerPointY = 1.0f;
    PointerTracker m_pointers;
    bool m_sdlStarted = false;
    bool m_paused = false;
    bool m_soundHeld = false;   // a full-screen ad holds the app
    bool m_audioTried = false;  // audioAtFirstPress: the press came and the device was opened

    double m_counterFrequency = 1.0;
    double m_frameTime = 1.0 / 60.0;  // one refresh of the display
    uint64_t m_lastDelta = 0;
    uint64_t m_lastPresent = 0;

    double m_fpsSeconds = 0.0;
    int m_fpsFrames = 0;
    char m_fpsText[48] = {};

    std::vector<uint8_t> m_shot;  // the last frame, RGB, when a screenshot is asked for
    int m_shotWidth = 0;
    int m_shotHeight = 0;
};

}  // namespace engine
