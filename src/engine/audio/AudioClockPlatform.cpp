#include "engine/audio/AudioClockPlatform.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioClockPlatform::PollEvents(InputFrame& input, PlatformEvents& events) {
    Inner().PollEvents(input, events);
    if (events.pause) m_paused = true;
    if (events.resume) m_paused = false;
}

double AudioClockPlatform::FrameDelta() {
    m_delta = Inner().FrameDelta();
    return m_delta;
}

void AudioClockPlatform::Present() {
    Inner().Present();
    // After the frame: what the frame started plays for the frame's time.
    if (!m_paused) m_mixer.Advance(m_delta);
}

}  // namespace engine
