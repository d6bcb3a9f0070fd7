#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/result/Result.h"

namespace engine {

// A session as the game saw it: the seed, the preferences it started from, how its ad network
// answered, and every frame's time step, screen size, input and app events. Replayed headless,
// it plays the same game.
//
// The file is text, one frame a line, floats in hexadecimal so they read back exactly:
//   splitfire-recording 1
//   rules 1
//   seed 42
//   prefs <Base64 of the preferences text at start>
//   ads <fill|fail|flaky|off> <1 if the ad cards closed themselves (headless), 0 if a tap did>
//   f <delta> <width> <height> <pause+2*resume> <escape+2*f11> <mouse buttons> <x> <y> <n> ...
//   end <frame lines> <checksum of every byte before this line>
// A poll of a paused app runs no frame but is written as a frame line all the same, so the
// replay pauses where the session did and hands what holds the screen the same input.
struct Recording {
    // Raise kRules when a change to the game makes the same input play differently: older
    // recordings are then refused instead of replaying into another game.
    // Format 1 had no ads line: it replays as its sessions ran, on a filled network whose cards
    // close themselves.
    static constexpr int kFormat = 2;
    static constexpr int kRules = 1;

    struct Frame {
        double delta = 0.0;
        int width = 0;
        int height = 0;
        InputFrame input;
        PlatformEvents events;
    };

    // A session's ads are part of its game: a load that failed there must fail in the replay,
    // and a card a player closed late must stay up until the recorded tap.
    struct Ads {
        std::string fill = "fill";
        bool cardsCloseThemselves = true;
    };

    uint64_t seed = 0;
    std::string prefs;
    Ads ads;
    std::vector<Frame> frames;

    // The recording in `file`, or a failure with a one-line reason (it does not fit this build,
    // is truncated, or was changed after it was written).
    static Result<Recording> Read(const std::filesystem::path& file);
};

// Writes the recording as the frames run (the frame driver calls it each frame), with the size of
// `screen` (the recorded world's) at each. A failed write logs one error and recording stops; the
// game goes on.
class InputRecorder final : public FrameObserver {
  public:
    explicit InputRecorder(const Screen& screen) : m_screen(screen) {}
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts the file with its header; a failure with the reason when it cannot be written.
    Status Open(const std::filesystem::path& file, uint64_t seed, const std::string& prefs,
                const Recording::Ads& ads);
    void OnFrame(double delta, const InputFrame& input, const PlatformEvents& events) override;
    void OnEnd(int64_t frames) override;

  private:
    void Write(const std::string& line);

    const Screen& m_screen;
    std::filesystem::path m_file;
    std::FILE* m_out = nullptr;
    uint64_t m_checksum = 0;
    int64_t m_entries = 0;
    bool m_ended = false;
};

// Plays a recording back as the platform: each frame's input, events, time step and the size of
// `screen` (the replaying world's). Once the frames run out it asks to quit, so the replay ends
// where the recording did.
class ReplayPlatform final : public Platform {
  public:
    ReplayPlatform(Recording recording, Screen& screen)
        : m_recording(std::move(recording)), m_screen(screen) {}
    Status Init() override;
    void PollEvents(InputFrame& input, PlatformEvents& events) override;
    double FrameDelta() override;
    void Present() override {}

  private:
    Recording m_recording;
    Screen& m_screen;
    size_t m_next = 0;
};

}  // namespace engine
