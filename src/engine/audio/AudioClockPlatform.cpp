#include "engine/audio/AudioClockPlatform.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioClockPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    m_inner->PollEvents(input, events);
    if (events.pause) m_paused = true;
    if (events.resume) m_paused = false;
}

double AudioClockPlatform::FrameDelta() {
    m_delta = m_inner->FrameDelta();
    return m_delta;
}

void AudioClockPlatform::Present() {
    m_inner->Present();
    // After the frame: what the frame started plays for the frame's time.
    if (!m_paused) m_mixer.Advance(m_delta);
}

}  // namespace engine
