/*
 * Holds the canvas's storage, the mapping from units to pixel boxes, and the conversion to 8-bit
 * pixels. Painting accumulates in a premultiplied float buffer, which the conversion reads without
 * changing, so a canvas can be painted further afterwards. The conversion divides alpha back out,
 * then gives invisible pixels a colour in two passes: from visible neighbours first, from the
 * whole picture's average for the rest.
 */
#include "art/Canvas.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace art {

namespace {

uint8_t ToByte(float v) {
    // Clamping comes first because casting an out-of-range float is undefined; the added half
    // rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint8_t Channel(uint32_t p, int shift) {
    return static_cast<uint8_t>((p >> shift) & 0xffU);
}

}  // namespace

Canvas::Canvas(int width, int height, float pixelsPerUnit)
    : width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      halfWidthPx_(static_cast<float>(width) * 0.5f),
      halfHeightPx_(static_cast<float>(height) * 0.5f),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), engine::Color::Clear()) {}

engine::Vec2 Canvas::HalfExtent() const {
    return {halfWidthPx_ / pixelsPerUnit_, halfHeightPx_ / pixelsPerUnit_};
}

void Canvas::PixelBounds(engine::Vec2 lo, engine::Vec2 hi, int& x0, int& y0, int& x1,
                         int& y1) const {
    // One pixel of margin on each side holds the anti-aliased fringe.
    const float left = lo.x * pixelsPerUnit_ + halfWidthPx_ - 1.0f;
    const float right = hi.x * pixelsPerUnit_ + halfWidthPx_ + 1.0f;
    const float top = halfHeightPx_ - hi.y * pixelsPerUnit_ - 1.0f;
    const float bottom = halfHeightPx_ - lo.y * pixelsPerUnit_ + 1.0f;
    // The upper bounds are exclusive. At 128 pixels and 128 per unit, x from -0.25 to 0.25 gives
    // 31 and 97, so columns 31 to 96 are visited. A box wholly outside collapses to an empty
    // range.
    x0 = std::clamp(static_cast<int>(std::floor(left)), 0, width_);
    x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, width_);
    y0 = std::clamp(static_cast<int>(std::floor(top)), 0, height_);
    y1 = std::clamp(static_cast<int>(std::ceil(bottom)), 0, height_);
}

engine::Image Canvas::ToImage() const {
    engine::Image image(width_, height_);
    // Without branches, so that the compiler can convert several pixels at a time.
    const size_t count = pixels_.size();
    for (size_t i = 0; i < count; ++i) {
        const engine::Color& c = pixels_[i];
        const float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
        image.pixels[i] =
            engine::PackRGBA(ToByte(c.r * inv), ToByte(c.g * inv), ToByte(c.b * inv), ToByte(c.a));
    }
    std::vector<size_t> empty;
    for (size_t i = 0; i < count; ++i) {
        // Alpha sits in the top byte, so this catches pixels whose alpha rounded to zero, even if
        // the float buffer holds a faint trace.
        if (image.pixels[i] < 0x01000000U) {
            image.pixels[i] = 0;
            empty.push_back(i);
        }
    }
    if (empty.empty()) return image;

    // One ring of bleeding covers what bilinear filtering reads across the edge; beyond it the
    // sprite's average colour keeps coarse mipmaps from darkening or tinting it.
    std::vector<std::pair<size_t, uint32_t>> ring;
    std::vector<size_t> rest;
    for (const size_t i : empty) {
        const int x = static_cast<int>(i % static_cast<size_t>(width_));
        const int y = static_cast<int>(i / static_cast<size_t>(width_));
        int r = 0, g = 0, b = 0, n = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
                const uint32_t p = image.pixels[static_cast<size_t>(ny) * width_ + nx];
                // Only visible pixels count, so the pixel itself and other empty ones never dilute
                // the mean.
                if (Channel(p, 24) == 0) continue;
                r += Channel(p, 0);
                g += Channel(p, 8);
                b += Channel(p, 16);
                ++n;
            }
        }
        if (n == 0) {
            rest.push_back(i);
        } else {
            ring.emplace_back(
                i, engine::PackRGBA(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                    static_cast<uint8_t>(b / n), 0));
        }
    }
    for (const auto& [i, p] : ring)
        image.pixels[i] = p;
    empty.swap(rest);

    if (!empty.empty()) {
        // Dividing premultiplied sums by summed alpha weights each pixel by its opacity: one
        // opaque red and one half-transparent blue pixel average to two thirds red, one third
        // blue.
        double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
        for (const engine::Color& c : pixels_) {
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
        }
        // A canvas with nothing painted has no average, and its pixels stay zero.
        if (a > 0.0) {
            const uint32_t average = engine::PackRGBA(ToByte(static_cast<float>(r / a)),
                                                      ToByte(static_cast<float>(g / a)),
                                                      ToByte(static_cast<float>(b / a)), 0);
            for (const size_t i : empty)
                image.pixels[i] = average;
        }
    }
    return image;
}

}  // namespace art
