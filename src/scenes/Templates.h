#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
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
std::vector<engine::Ref<gameplay::CircleBlock>> MakeBlockTemplates(engine::World& world,
                                                                   int background);
gameplay::Gold* MakeCoinTemplate(engine::World& world);
shooter::Bullet* MakeBulletTemplate(engine::World& world, int look);
engine::GameObject* MakeHitEffectTemplate(engine::World& world);

}  // namespace scenes
