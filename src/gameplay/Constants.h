#pragma once

#include "engine/math/Color.h"

namespace engine {
class World;
}

namespace gameplay {

// Tuning values shared by level generation, throwing and the blocks. Set once per world, at the
// first read in it (the barrier positions come from that world's main camera and screen at that
// moment), and kept for the world's life.
class Constants {
  public:
    // The values of `world`, worked out on the first call for it.
    static const Constants& Get(const engine::World& world);

    engine::Color UNDER_20_COLOR;
    engine::Color BETWEEN_20_60_COLOR;
    engine::Color BETWEEN_60_100_COLOR;
    engine::Color BETWEEN_100_160_COLOR;
    engine::Color BETWEEN_160_220_COLOR;
    engine::Color BETWEEN_220_300_COLOR;
    engine::Color BETWEEN_300_400_COLOR;
    engine::Color BETWEEN_400_500_COLOR;
    float MIN_BOUNCE_HEIGHT;
    float MAX_BOUNCE_HEIGHT;
    // A block's drop point lies this many tenths of a unit inside the view's edge, by size; the
    // scenes make each size's radius the same, so a block is wholly on screen when it drops.
    static constexpr float SMALL_BLOCK_SIZE_MULTIPLIER = 4.0f;
    static constexpr float MEDIUM_BLOCK_SIZE_MULTIPLIER = 8.0f;
    static constexpr float BIG_BLOCK_SIZE_MULTIPLIER = 12.0f;
    static constexpr float HUGE_BLOCK_SIZE_MULTIPLIER = 16.0f;
    int MAX_BLOCK_COUNT_IN_GAMEPLAY_AREA;
    // Declared as the game has it; nothing reads it (the shooter's pool has its own bounds).
    int MAX_BULLET_COUNT_IN_GAMEPLAY_AREA;
    float LEFT_BARRIER_POSITION;
    float RIGHT_BARRIER_POSITION;

    // The half width, in world units, of the main camera's view of `world` (orthographic size x
    // screen width / height); with no camera, of the field's height at that screen shape.
    static float HalfViewWidth(const engine::World& world);

  private:
    explicit Constants(const engine::World& world);
};

}  // namespace gameplay
