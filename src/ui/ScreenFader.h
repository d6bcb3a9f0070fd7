#pragma once

#include <functional>

#include "engine/object/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {
class Image;
}

namespace ui {

// Hides a change of screen behind a full-screen overlay: fades it in, runs a callback while the
// screen is covered, fades it out. The fades move a fixed step per frame.
class ScreenFader : public engine::Behaviour {
    ENGINE_COMPONENT(ScreenFader)
  public:
    using Callback = std::function<void()>;

    // Each starts its routine unless that routine runs; a request while it runs is dropped with
    // its callback. PassScene covers the screen, runs `callback`, then uncovers it; FadeIn
    // covers it and FadeOut uncovers it, each running `callback` at its end. A null callback is
    // allowed.
    void PassScene(Callback callback);
    void FadeIn(Callback callback);
    void FadeOut(Callback callback);

    // A PassScene runs.
    bool IsPassing() const { return static_cast<bool>(c_passScene); }

    // Scene-configured: the overlay, and how much of its alpha a frame of fading moves.
    engine::Ref<engine::ui::Image> m_fadeImage;
    float m_fadingSpeed = 0.03f;

  private:
    engine::Routine CPassScene(Callback callback);
    engine::Routine CFadeIn(Callback callback);
    engine::Routine CFadeOut(Callback callback);
    float Alpha() const;
    void SetAlpha(float alpha);

    engine::RoutineHandle c_fadeIn;
    engine::RoutineHandle c_fadeOut;
    engine::RoutineHandle c_passScene;
};

}  // namespace ui
