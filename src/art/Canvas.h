#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/threads/LaterWork.h"

namespace art {

// A float RGBA surface that the art is painted on, addressed in units: the origin is the canvas
// centre, y points up, `pixelsPerUnit` pixels span one unit. Pixels are kept premultiplied so
// that layers composite without dark fringes; ToImage converts to the engine's 8-bit image.
class Canvas {
  public:
    Canvas(int width, int height, float pixelsPerUnit);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Half the canvas size in units: the canvas spans -HalfExtent() .. HalfExtent().
    engine::Vec2 HalfExtent() const;

    // The centre of pixel (x, y), x from the left and y from the top, in units.
    engine::Vec2 PointAt(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f - halfWidthPx_) / pixelsPerUnit_,
                (halfHeightPx_ - static_cast<float>(y) - 0.5f) / pixelsPerUnit_};
    }
    // How much of a pixel a shape covers whose signed distance at the pixel centre is `d`.
    float Coverage(float d) const { return std::clamp(0.5f - d * pixelsPerUnit_, 0.0f, 1.0f); }

    // Paints `color` (straight alpha) over pixel (x, y), scaled by `coverage`.
    void Blend(int x, int y, const engine::Color& color, float coverage) {
        const float a = color.a * coverage;
        if (a <= 0.0f) return;
        engine::Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
        if (a >= 1.0f) {
            d = {color.r, color.g, color.b, 1.0f};
            return;
        }
        const float keep = 1.0f - a;
        d.r = color.r * a + d.r * keep;
        d.g = color.g * a + d.g * keep;
        d.b = color.b * a + d.b * keep;
        d.a = a + d.a * keep;
    }

    // Paints the shape whose signed distance at p is `distance(p)` with the colour `shade(p)`,
    // visiting only pixels inside the box lo..hi (units) that must enclose the shape.
    template <class Distance, class Shade>
    void Fill(engine::Vec2 lo, engine::Vec2 hi, Distance&& distance, Shade&& shade) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        PixelBounds(lo, hi, x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y) {
            engine::LaterWork::StopPoint();
            for (int x = x0; x < x1; ++x) {
                const engine::Vec2 p = PointAt(x, y);
                const float coverage = Coverage(distance(p));
                if (coverage > 0.0f) Blend(x, y, shade(p), coverage);
            }
        }
    }
    template <class Distance, class Shade>
    void Fill(Distance&& distance, Shade&& shade) {
        const engine::Vec2 h = HalfExtent();
        Fill(-h, h, distance, shade);
    }

    // Keeps only what lies inside the shape given by `distance`, anti-aliased: rounded corners
    // for pictures painted edge to edge.
    template <class Distance>
    void Mask(Distance&& distance) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float k = Coverage(distance(PointAt(x, y)));
                engine::Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
                d = {d.r * k, d.g * k, d.b * k, d.a * k};
            }
        }
    }

    // The 8-bit image. Fully transparent pixels take the colour of their nearest painted
    // neighbours, so that filtering at the renderer does not pull dark edges into a sprite.
    engine::Image ToImage() const;

  private:
    void PixelBounds(engine::Vec2 lo, engine::Vec2 hi, int& x0, int& y0, int& x1, int& y1) const;

    int width_;
    int height_;
    float pixelsPerUnit_;
    float halfWidthPx_;
    float halfHeightPx_;
    std::vector<engine::Color> pixels_;  // Premultiplied.
};

}  // namespace art
