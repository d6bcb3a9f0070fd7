#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

// A platform laid over another that passes every call on; the app's layers over the real
// platform (the ad overlay, the sound's clock, the start timer) override only what they add, so
// a call added to the platform reaches the real one through every layer.
class PlatformWrapper : public Platform {
  public:
    explicit PlatformWrapper(std::unique_ptr<Platform> inner) : m_inner(std::move(inner)) {}

    Status Init() override { return m_inner->Init(); }
    void PollEvents(InputFrame& input, PlatformEvents& events) override {
        m_inner->PollEvents(input, events);
    }
    double FrameDelta() override { return m_inner->FrameDelta(); }
    void Present() override { m_inner->Present(); }
    void Shutdown() override { m_inner->Shutdown(); }
    void HoldSound(bool held) override { m_inner->HoldSound(held); }

  protected:
    Platform& Inner() { return *m_inner; }

  private:
    std::unique_ptr<Platform> m_inner;
};

}  // namespace engine
