#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace gameplay {
class CircleBlock;
class Gold;
}  // namespace gameplay
namespace shooter {
class Bullet;
}

// The game scene's templates: blocks of every size with their sub-blocks nested, the coin, the
// bullet and the effects.
namespace scenes {

// One block template per size (Small, Medium, Big, Huge), coloured for a background.
std::vector<engine::Ref<gameplay::CircleBlock>> MakeBlockTemplates(int background);
gameplay::Gold* MakeCoinTemplate();
shooter::Bullet* MakeBulletTemplate(int look);
engine::GameObject* MakeHitEffectTemplate();

}  // namespace scenes
