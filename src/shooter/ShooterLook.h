#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"

namespace shooter {

class Shooter;

// Puts a cannon look on the shooter at once: its body, the sprite of its bullets (the template's
// and every pooled bullet's, those in flight included) and its three barrel tips, so the two- and
// three-barrel volleys leave from this body's barrels. Tips all at zero leave the tips alone.
void ApplyShooterLook(Shooter& shooter, const engine::Sprite& body, const engine::Sprite& bullet,
                      const std::array<engine::Vec2, 3>& tips);

}  // namespace shooter
