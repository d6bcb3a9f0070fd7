#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace art {

// Colour arithmetic for painting, on straight (not premultiplied) colours.
struct Tone {
    // 0xRRGGBB, the way palettes are written down.
    static engine::Color Hex(uint32_t rgb, float alpha = 1.0f);
    static engine::Color Grey(float value, float alpha = 1.0f) {
        return {value, value, value, alpha};
    }
    // Every channel, alpha included, moved from `a` toward `b` by `t`.
    static engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Toward white or black by `t`, keeping alpha.
    static engine::Color Lighten(const engine::Color& c, float t) {
        return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
    }
    static engine::Color Darken(const engine::Color& c, float t) {
        const float k = 1.0f - t;
        return {c.r * k, c.g * k, c.b * k, c.a};
    }
    static engine::Color WithAlpha(const engine::Color& c, float alpha) {
        return {c.r, c.g, c.b, alpha};
    }
};

}  // namespace art
