/*
 * Converts between screen pixels and world units for an orthographic camera, and finds the world's
 * main camera. Both conversions go through a -1 to 1 range around the camera's position and are
 * each other's inverse, so a change to one needs the same in the other.
 */
#include "engine/render/Camera.h"

#include "engine/object/Ref.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

float Camera::HalfViewWidth() const {
    // The orthographic size is half the view's height; a size of 5 on a 1600x800 screen gives a
    // half width of 10.
    return m_orthographicSize * static_cast<float>(GetWorld().GetScreen().Width()) /
           static_cast<float>(GetWorld().GetScreen().Height());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Vec3 centre = transform().Position();
    float w = static_cast<float>(GetWorld().GetScreen().Width());
    float h = static_cast<float>(GetWorld().GetScreen().Height());
    // On that screen, x = 1200 becomes 0.5 and then 5 units right of the centre.
    float x = (screen.x / w * 2.0f - 1.0f) * HalfViewWidth();
    float y = (screen.y / h * 2.0f - 1.0f) * m_orthographicSize;
    return {centre.x + x, centre.y + y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 centre = transform().Position();
    float w = static_cast<float>(GetWorld().GetScreen().Width());
    float h = static_cast<float>(GetWorld().GetScreen().Height());
    float sx = ((world.x - centre.x) / HalfViewWidth() + 1.0f) * 0.5f * w;
    float sy = ((world.y - centre.y) / m_orthographicSize + 1.0f) * 0.5f * h;
    return {sx, sy, world.z};
}

Camera* Camera::Main(const World& world) {
    // Looked up once and kept by the world while it stays usable.
    Ref<Component>& cached = world.MainCameraCache();
    if (auto* c = static_cast<Camera*>(cached.Get()); c && c->IsActiveAndEnabled()) return c;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.ForEachActive<Camera>([&](Camera& c) {
        if (!first) first = &c;
        if (c.gameObject().CompareTag("MainCamera")) tagged = &c;
        return tagged != nullptr;
    });
    // Without a tagged camera the first active one serves; with none at all null is stored, and
    // the next call searches again.
    cached = tagged ? tagged : first;
    return static_cast<Camera*>(cached.Get());
}

}  // namespace engine
