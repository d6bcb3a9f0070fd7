/*
 * Builds a world's tuning values on demand and keeps them in that world's own service. Get fills
 * the empty slot through the constructor, which takes both barrier positions from HalfViewWidth; a
 * first read before the camera exists fixes them from the field's height.
 */
#include "gameplay/Constants.h"

#include <optional>

#include "engine/platform/FieldLayout.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace gameplay {

namespace {
// Each world's values, worked out from that world at its first read.
struct ConstantsOfWorld : engine::World::ServiceBase {
    std::optional<Constants> values;
};
}  // namespace

float Constants::HalfViewWidth(const engine::World& world) {
    if (engine::Camera* camera = engine::Camera::Main(world)) return camera->HalfViewWidth();
    // No camera yet: the field's own height, which the game's camera shows.
    return engine::FieldLayout::kWorldHalfHeight * static_cast<float>(world.GetScreen().Width()) /
           static_cast<float>(world.GetScreen().Height());
}

// The barriers mirror each other about x = 0: a view half height of 5 on a 1080 x 1920 screen
// gives 5 x 1080 / 1920 = 2.8125, so -2.8125 and 2.8125.
Constants::Constants(const engine::World& world)
    : UNDER_20_COLOR(1, 1, 1, 1),
      BETWEEN_20_60_COLOR(10, 10, 10, 1),
      BETWEEN_60_100_COLOR(20, 20, 20, 1),
      BETWEEN_100_160_COLOR(1, 1, 1, 1),
      BETWEEN_160_220_COLOR(1, 1, 1, 1),
      BETWEEN_220_300_COLOR(1, 1, 1, 1),
      BETWEEN_300_400_COLOR(1, 1, 1, 1),
      BETWEEN_400_500_COLOR(1, 1, 1, 1),
      MIN_BOUNCE_HEIGHT(0.0f),
      MAX_BOUNCE_HEIGHT(6.5f),
      MAX_BLOCK_COUNT_IN_GAMEPLAY_AREA(3),
      MAX_BULLET_COUNT_IN_GAMEPLAY_AREA(100),
      LEFT_BARRIER_POSITION(-HalfViewWidth(world)),
      RIGHT_BARRIER_POSITION(HalfViewWidth(world)) {}

const Constants& Constants::Get(const engine::World& world) {
    std::optional<Constants>& values = world.Service<ConstantsOfWorld>().values;
    // The constructor is private, so the value is built here and moved in; optional could not call
    // it.
    if (!values) values.emplace(Constants(world));
    return *values;
}

}  // namespace gameplay
