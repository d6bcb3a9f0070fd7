#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking down -z at its object's x and y.
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
  public:
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }

    // Screen pixels (origin bottom left) to world units; z passes through.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    float HalfViewWidth() const;

    // The first active camera of `world` tagged "MainCamera", else its first active camera.
    static Camera* Main(const World& world);

  private:
    float m_orthographicSize = 5.0f;
    Color m_background{0.1f, 0.1f, 0.15f, 1.0f};
};

}  // namespace engine
