#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/threads/Threads.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

Status SdlAudioDevice::Open() {
    if (m_device != 0) return {};
    if (Status opened = OpenPaused(); !opened) return opened;
    Start();
    return {};
}

void SdlAudioDevice::OpenInBackground() {
    if (m_device != 0 || m_opener.joinable()) return;
    m_openerDone.store(false);
    if (!kHasThreads) {
        // The browser's audio is opened on the page's own thread anyway; Poll reports it.
        m_openerResult = OpenPaused();
        m_openedHere = true;
        return;
    }
    m_opener = std::thread([this] {
        m_openerResult = OpenPaused();
        m_openerDone.store(true, std::memory_order_release);
    });
}

Result<SdlAudioDevice::State> SdlAudioDevice::Poll() {
    if (m_opener.joinable() || m_openedHere) {
        if (m_openedHere) {
            m_openedHere = false;
        } else {
            if (!m_openerDone.load(std::memory_order_acquire)) return State::Opening;
            m_opener.join();
        }
        if (!m_openerResult) return Fail(m_openerResult.Reason());
        Start();
        return State::Open;
    }
    return m_device != 0 ? State::Open : State::Closed;
}

void SdlAudioDevice::Start() {
    // Set before the first callback can run: from here on only the callback mixes.
    m_mixer.SetClock(AudioMixer::Clock::Device);
    if (!m_paused) SDL_PauseAudioDevice(m_device, 0);
}

Status SdlAudioDevice::OpenPaused() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(SDL_GetError());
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
        Status failed = Fail(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return failed;
    }
    return {};
}

void SdlAudioDevice::SetPaused(bool paused) {
    m_paused = paused;
    if (!m_opener.joinable() && m_device != 0) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void SdlAudioDevice::Close() {
    if (m_opener.joinable()) m_opener.join();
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
