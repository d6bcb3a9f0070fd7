#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& error) {
    if (m_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = this;
    // No changes allowed: where the hardware differs, SDL converts for us, so the mixer always
    // sees its own format.
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    // Set before the first callback can run: from here on only the callback mixes.
    m_mixer.SetClock(AudioMixer::Clock::Device);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (m_device != 0) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void SdlAudioDevice::Close() {
    if (m_device != 0) {
        // Returns once the callback has finished for good.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        m_mixer.SetClock(AudioMixer::Clock::Frame);
    }
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}

void SdlAudioDevice::Fill(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    float* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->m_mixer.Mix(out, frames);
}

}  // namespace engine
