#pragma once

#include <cstdint>
#include <string>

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

    // Opens the default output and starts it; false with SDL's reason when there is none.
    bool Open(std::string& error);
    // Focus lost: the device stops asking for samples, so every sound holds where it is.
    void SetPaused(bool paused);
    void Close();
    bool IsOpen() const { return m_device != 0; }

  private:
    static void Fill(void* user, uint8_t* stream, int bytes);

    AudioMixer& m_mixer;
    uint32_t m_device = 0;
    bool m_subsystem = false;
};

}  // namespace engine
