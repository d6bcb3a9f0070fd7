#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/Canvas.h"
#include "art/PortableMath.h"
#include "art/Tone.h"

namespace art {

// Painting moves that the sprite painters share: outlined parts, glows, gradients, ridgelines.
struct Brush {
    using Stop = std::pair<float, engine::Color>;

    // The colour at `t` along stops given in increasing position; clamped at both ends.
    static engine::Color Ramp(std::initializer_list<Stop> stops, float t) {
        const Stop* s = stops.begin();
        const Stop* last = stops.end() - 1;
        if (t <= s->first) return s->second;
        for (; s != last; ++s) {
            const Stop& next = *(s + 1);
            if (t <= next.first) {
                const float span = next.first - s->first;
                return Tone::Mix(s->second, next.second,
                                 span > 0.0f ? (t - s->first) / span : 1.0f);
            }
        }
        return last->second;
    }

    // A part with a dark outline of `width` units drawn outside its edge, then its fill. Parts
    // drawn later cover the outlines of earlier ones, which reads as one piece standing in front
    // of another.
    template <class Distance, class Shade>
    static void Outlined(Canvas& canvas, engine::Vec2 lo, engine::Vec2 hi, Distance&& distance,
                         Shade&& shade, const engine::Color& outline, float width) {
        const engine::Vec2 grow{width, width};
        canvas.Fill(
            lo - grow, hi + grow, [&](engine::Vec2 p) { return distance(p) - width; },
            [&](engine::Vec2) { return outline; });
        canvas.Fill(lo, hi, distance, shade);
    }

    // Light that is full strength inside the shape and fades to nothing `radius` units outside
    // it, quadratically, which reads as a soft halo rather than a hard disk.
    template <class Distance>
    static void Glow(Canvas& canvas, engine::Vec2 lo, engine::Vec2 hi, Distance&& distance,
                     const engine::Color& color, float radius) {
        const engine::Vec2 grow{radius, radius};
        canvas.Fill(
            lo - grow, hi + grow, [](engine::Vec2) { return -1.0f; },
            [&](engine::Vec2 p) {
                const float d = distance(p);
                const float k = d <= 0.0f ? 1.0f : 1.0f - PortableMath::Clamp01(d / radius);
                return Tone::WithAlpha(color, color.a * k * k);
            });
    }

    // A colour for every row, from `stops` placed by height in units (top of the list first is
    // not required: stops are sorted by position). Fills the whole canvas.
    static void VerticalGradient(Canvas& canvas, std::initializer_list<Stop> stops);

    // Paints everything below the line y = height(x), anti-aliased along the line. Columns are
    // evaluated once, which keeps hills and seas cheap on full-screen pictures.
    template <class Height, class Shade>
    static void Ridge(Canvas& canvas, Height&& height, Shade&& shade) {
        const float ppu = canvas.PixelsPerUnit();
        std::vector<float> tops(static_cast<size_t>(canvas.Width()));
        float highest = -1e30f;
        for (int x = 0; x < canvas.Width(); ++x) {
            tops[static_cast<size_t>(x)] = height(canvas.PointAt(x, 0).x);
            highest = std::max(highest, tops[static_cast<size_t>(x)]);
        }
        // Rows above the highest point of the line hold nothing to paint.
        const float firstRow = canvas.HalfExtent().y * ppu - highest * ppu - 1.0f;
        for (int y = std::max(0, static_cast<int>(firstRow)); y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                const engine::Vec2 p = canvas.PointAt(x, y);
                const float top = tops[static_cast<size_t>(x)];
                const float coverage = std::clamp((top - p.y) * ppu + 0.5f, 0.0f, 1.0f);
                if (coverage > 0.0f) canvas.Blend(x, y, shade(p, top), coverage);
            }
        }
    }
};

}  // namespace art
