#pragma once

#include "engine/render/Sprite.h"

namespace art {

// Light effects: particles, the shield bubble and the burst behind a coin pick-up.
struct EffectPainter {
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr int kSparkPixels = 32;
    static constexpr int kShardPixels = 28;
    static constexpr int kForceFieldPixels = 256;
    static constexpr int kGemGainPixels = 102;

    // A soft white dot, about a quarter unit; the particle's colour is its tint.
    static engine::Image PaintSpark();
    // A white splinter with two facets, so that it still shows its shape once tinted.
    static engine::Image PaintShard();
    // A translucent bubble two units across.
    static engine::Image PaintForceField();
    // A star burst about 0.8 units across, meant to sit behind a "+N" label.
    static engine::Image PaintGemGain();
};

}  // namespace art
