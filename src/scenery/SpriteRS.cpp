/*
 * Logs one sprite's world width before and after changing its scale, and does nothing when no
 * sprite is set.
 */
#include "scenery/SpriteRS.h"

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace scenery {

namespace {
void LogWidth(const engine::SpriteRenderer& sprite) {
    char width[32];
    std::snprintf(width, sizeof width, "%g", static_cast<double>(sprite.Bounds().Size().x));
    engine::Log::Info(std::string("X Size: ") + width);
}
}  // namespace

void SpriteRS::Start() {
    engine::SpriteRenderer* sprite = m_sprite.Get();
    if (!sprite) return;
    LogWidth(*sprite);
    // The scale is set, not multiplied, so the width halves only if it was 1 before.
    sprite->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    LogWidth(*sprite);
}

}  // namespace scenery
