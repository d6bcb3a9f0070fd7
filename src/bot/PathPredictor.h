#pragma once

#include "bot/FieldGeometry.h"
#include "bot/FieldView.h"
#include "engine/math/Vec2.h"

namespace bot {

// Where things will be over the next moments, as a player's eye extrapolates them. A block flies
// under gravity and bounces elastically off the floor and the walls; one still sliding in keeps
// sliding until it is wholly on the field, then drops, pushed inwards. A coin falls, loses most
// of its speed at each bounce and slides along the floor.
class PathPredictor {
  public:
    explicit PathPredictor(const FieldGeometry& geometry) : m_geometry(geometry) {}

    // Write the centre at times step, 2 step, ... count step from now into out[0..count).
    void PredictBlock(const BlockSighting& block, float step, int count, engine::Vec2* out) const;
    void PredictCoin(const CoinSighting& coin, float step, int count, engine::Vec2* out) const;

    // The sideways speed a block of this radius starts its fall with after sliding in.
    static float DropSpeed(float radius);

  private:
    const FieldGeometry& m_geometry;
};

}  // namespace bot
