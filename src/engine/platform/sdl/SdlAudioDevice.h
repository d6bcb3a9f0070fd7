#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include "engine/result/Result.h"

namespace engine {

class AudioMixer;

// The sound card through SDL: 32-bit float stereo at 44100 Hz in blocks of 512 frames (about
// 12 ms), filled by the mixer from SDL's audio thread. While it is open the mixer runs on the
// device clock; when it closes, back on the frame clock. SDL must be initialised (any subsystem)
// before Open and stay so until Close.
class SdlAudioDevice {
  public:
    static constexpr int kBufferFrames = 512;

    explicit SdlAudioDevice(AudioMixer& mixer) : m_mixer(mixer) {}
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output and starts it; a failure with SDL's reason when there is none.
    Status Open();

    // Opening a sound device can take a tenth of a second and more (more still to find there is
    // none), so the window opens it on a thread of its own and polls once a frame; the game runs
    // on the frame clock meanwhile.
    enum class State { Opening, Open, Closed };
    void OpenInBackground();
    // From the thread that called OpenInBackground. Open once the device has started (the mixer
    // then on the device clock); a failure once, with SDL's reason, when there is none (Closed
    // after that).
    Result<State> Poll();

    // Focus lost: the device stops asking for samples, so every sound holds where it is.
    void SetPaused(bool paused);
    void Close();
    bool IsOpen() const { return !m_opener.joinable() && !m_openedHere && m_device != 0; }

  private:
    static void Fill(void* user, uint8_t* stream, int bytes);
    // Initialises SDL's audio and opens the device paused; on failure leaves nothing open.
    Status OpenPaused();
    void Start();

    AudioMixer& m_mixer;
    uint32_t m_device = 0;
    bool m_subsystem = false;
    bool m_paused = false;
    std::thread m_opener;
    std::atomic<bool> m_openerDone{false};
    Status m_openerResult;      // written by the opener before m_openerDone
    bool m_openedHere = false;  // opened on the calling thread; Poll has yet to report it
};

}  // namespace engine
