/*
 * Turns the UI's canvases into SDL draw calls. Draw stores the layout, walks each canvas and
 * passes enabled images and texts to DrawImage and DrawText with their rect, scale and group
 * alpha. Both place themselves through ToOutput, which reads the stored layout, so the layout has
 * to be set before anything is drawn. DrawImage ends in one of three ways: a triangle fan for a
 * radial sweep, up to nine pieces for a sliced picture, or a single quad. A partly filled sliced
 * picture narrows the renderer's clip rect and then sets it back to the field, because later draws
 * share it.
 */
#include "engine/platform/sdl/SdlUiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/platform/sdl/TextCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITraversal.h"

namespace engine {

namespace {

// The negated test sends NaN to 0 along with the negatives, and the test against 1 keeps infinity
// and large values out of the cast, where they would be undefined.
uint8_t ToByte(float v) {
    // Colours are unclamped: only the displayed value is clamped.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // The added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, where truncation alone would
    // give 127.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// NaN fails the comparisons and infinity fails isfinite, so sizes that pass can be divided by, as
// the aspect and texture coordinate sums do.
bool Drawable(float w, float h) {
    return w > 0.0f && h > 0.0f && std::isfinite(w) && std::isfinite(h);
}

// Modulation stays on a texture until it is changed, and one cached texture can serve several
// objects, so it is set before each use.
void SetTint(SDL_Texture* texture, const Color& tint) {
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    TextureCache::SetAlpha(texture, ToByte(tint.a));
}

}  // namespace

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& labels,
                             int labelPoints)
    : m_renderer(renderer), m_textures(textures), m_labels(labels), m_labelPoints(labelPoints) {}

// Field rects are measured up from the field's bottom, so the rect's top edge gives the output y:
// with the field at y 20 and 600 high, a rect whose YMax is 150 starts at 20 + 600 - 150 = 470.
SdlUiRenderer::Box SdlUiRenderer::ToOutput(const ui::Rect& r) const {
    return {static_cast<float>(m_layout.X()) + r.x,
            static_cast<float>(m_layout.Y() + m_layout.Height()) - r.YMax(), r.width, r.height};
}

void SdlUiRenderer::Draw(const World& world, const FieldLayout& layout) {
    m_layout = layout;
    m_drawnQuads = 0;
    for (const ui::Canvas* canvas : ui::Canvas::Canvases(world)) {
        ui::UITraversal::Walk(*canvas, [&](const ui::UITraversal::Node& node) {
            // Group alphas only multiply: nothing under an invisible group can show.
            if (!(node.alpha > 0.0f)) return false;
            // Components draw in their stored order, so on one object a later one covers an
            // earlier one. A disabled component is skipped alone; the walk still goes on to the
            // object's children.
            for (const auto& c : node.object->Components()) {
                if (!c->Enabled()) continue;
                if (const auto* image = dynamic_cast<const ui::Image*>(c.get()))
                    DrawImage(*image, node.box.rect, node.box.scale, node.alpha);
                else if (const auto* text = dynamic_cast<const ui::Text*>(c.get()))
                    DrawText(*text, node.box.rect, node.box.scale, node.alpha);
            }
            return true;
        });
    }
}

void SdlUiRenderer::DrawImage(const ui::Image& image, const ui::Rect& rect, Vec2 scale,
                              float alpha) {
    Color tint = image.DrawColor();
    tint.a *= alpha;
    // Tests the rounded byte, not the float: an alpha of 0.001 becomes 0 and would leave no mark.
    if (ToByte(tint.a) == 0) return;
    Box dst = ToOutput(rect);
    if (!Drawable(dst.w, dst.h)) return;
    const ui::Image::FillMethod method = image.GetFillMethod();
    // Without a fill method the stored fill amount is ignored and the whole picture shows.
    const float amount = method == ui::Image::FillMethod::None ? 1.0f : image.FillAmount();
    if (!(amount > 0.0f)) return;

    const Sprite& sprite = image.GetSprite();
    // Without a texture the image is still drawn, as a plain shape in the tint colour.
    SDL_Texture* texture = sprite ? m_textures.Get(sprite.image) : nullptr;
    const int tw = texture ? sprite.image->width : 0;
    const int th = texture ? sprite.image->height : 0;
    // A radial sweep takes precedence over slicing: such a picture is stretched over its rect,
    // borders included.
    const bool sliced = texture && image.IsSliced() && method != ui::Image::FillMethod::Radial360;

    if (texture && image.PreserveAspect() && !sliced) {
        // The largest box of the sprite's shape that fits, centred.
        const float aspect = static_cast<float>(tw) / static_cast<float>(th);
        // A 200 x 100 sprite has aspect 2. In a 300 x 100 box the ratio 3 is larger, so the width
        // drops to 200 and x moves by 50; in a 100 x 100 box the height drops to 50 and y moves by
        // 25.
        if (dst.w / dst.h > aspect) {
            const float w = dst.h * aspect;
            dst.x += (dst.w - w) * 0.5f;
            dst.w = w;
        } else {
            const float h = dst.w / aspect;
            dst.y += (dst.h - h) * 0.5f;
            dst.h = h;
        }
    }

    if (method == ui::Image::FillMethod::Radial360) {
        DrawRadial(texture, dst, amount, tint);
        return;
    }

    if (sliced) {
        SetTint(texture, tint);
        if (amount >= 1.0f) {
            DrawSliced(texture, tw, th, image, dst, scale);
            return;
        }
        // The pieces are laid out for the full rect and the clip cuts them, so the borders keep
        // their size and place while the amount changes. Narrowing the rect instead would squeeze
        // the picture.
        if (ClipTo({dst.x, dst.y, dst.w * amount, dst.h}))
            DrawSliced(texture, tw, th, image, dst, scale);
        // The clip rect is renderer state: left narrowed, it would cut everything drawn
        // afterwards.
        ClipTo({static_cast<float>(m_layout.X()), static_cast<float>(m_layout.Y()),
                static_cast<float>(m_layout.Width()), static_cast<float>(m_layout.Height())});
        return;
    }

    // A horizontal share: the left part of the picture onto the left part of the rect.
    SDL_Rect src{0, 0, tw, th};
    // Runs after the aspect fit, so the share is of the fitted picture. A quarter of a 128 texel
    // picture takes 32 texels onto a quarter of the width; a tiny share that rounds to 0 still
    // takes one column, as an empty source would draw nothing.
    if (amount < 1.0f) {
        dst.w *= amount;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * amount)));
    }
    const SDL_FRect out{dst.x, dst.y, dst.w, dst.h};
    if (!texture) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b),
                               ToByte(tint.a));
        SDL_RenderFillRectF(m_renderer, &out);
    } else {
        SetTint(texture, tint);
        SDL_RenderCopyF(m_renderer, texture, &src, &out);
    }
    ++m_drawnQuads;
}

// The corners keep the border's scaled size, the edges stretch along one axis and the middle along
// both. The caller has already set the tint and checked that `dst` has a positive size.
void SdlUiRenderer::DrawSliced(SDL_Texture* texture, int width, int height, const ui::Image& image,
                               const Box& dst, Vec2 scale) {
    const ui::Image::Border& b = image.SliceBorder();
    // Source columns and rows in texels (rows from the top), borders kept inside the picture.
    const int l = std::clamp(static_cast<int>(std::lround(b.left)), 0, width);
    // The right border gets only what the left one leaves, so the cuts stay in order: a width of
    // 32 with borders of 20 and 20 gives l = 20, r = 12 and columns 0, 20, 20, 32, with an empty
    // middle.
    const int r = std::clamp(static_cast<int>(std::lround(b.right)), 0, width - l);
    const int t = std::clamp(static_cast<int>(std::lround(b.top)), 0, height);
    const int bo = std::clamp(static_cast<int>(std::lround(b.bottom)), 0, height - t);
    const std::array<int, 4> sx{0, l, width - r, width};
    const std::array<int, 4> sy{0, t, height - bo, height};

    // A sprite pixel spans a reference pixel; borders wider than the rect shrink to fit.
    float dl = static_cast<float>(l) * scale.x;
    float dr = static_cast<float>(r) * scale.x;
    float dt = static_cast<float>(t) * scale.y;
    float db = static_cast<float>(bo) * scale.y;
    // Both sides shrink by one factor, which keeps their proportion: borders of 30 and 30 in a
    // width of 40 become 20 and 20. Rows are handled apart, so a narrow rect does not thin its top
    // and bottom borders.
    if (dl + dr > dst.w) {
        const float k = dst.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dst.h) {
        const float k = dst.h / (dt + db);
        dt *= k;
        db *= k;
    }
    // Whole output pixels at the seams, so neighbouring pieces neither overlap nor gap.
    const std::array<float, 4> dx{std::round(dst.x), std::round(dst.x + dl),
                                  std::round(dst.x + dst.w - dr), std::round(dst.x + dst.w)};
    const std::array<float, 4> dy{std::round(dst.y), std::round(dst.y + dt),
                                  std::round(dst.y + dst.h - db), std::round(dst.y + dst.h)};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect out{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Skips pieces with no source texels, such as a side without a border, and those whose
            // edges rounded to the same output pixel.
            if (src.w <= 0 || src.h <= 0 || out.w <= 0.0f || out.h <= 0.0f) continue;
            SDL_RenderCopyF(m_renderer, texture, &src, &out);
            ++m_drawnQuads;
        }
    }
}

// Builds a fan around the rect's centre: one vertex on the edge straight up, the corners already
// passed, and one on the edge at the end angle.
void SdlUiRenderer::DrawRadial(SDL_Texture* texture, const Box& dst, float amount,
                               const Color& tint) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const float hw = dst.w * 0.5f;
    const float hh = dst.h * 0.5f;
    const float cx = dst.x + hw;
    const float cy = dst.y + hh;
    // Capped at one turn, as a longer sweep would cover the start twice and blend it twice.
    const float end = std::min(amount, 1.0f) * kTurn;
    // Angles clockwise from straight up; the swept part of the rect is bounded by its edges
    // between the two rays, so the fan needs the rect's corners that lie between them.
    const float corner = std::atan2(hw, hh);
    // Top right, bottom right, bottom left, top left: rising angles, which the fan needs to join
    // neighbours in order. For a square they are 45, 135, 225 and 315 degrees.
    const std::array<float, 4> corners{corner, std::numbers::pi_v<float> - corner,
                                       std::numbers::pi_v<float> + corner, kTurn - corner};
    // Follows the ray until it meets the nearer of the vertical and horizontal edges. The small
    // threshold drops an edge the ray runs parallel to: straight up, sx is 0 and only hh sets the
    // reach.
    auto onEdge = [&](float angle) {
        const float sx = std::sin(angle);
        const float sy = -std::cos(angle);  // output y grows downwards
        float reach = std::numeric_limits<float>::infinity();
        if (std::fabs(sx) > 1e-6f) reach = std::min(reach, hw / std::fabs(sx));
        if (std::fabs(sy) > 1e-6f) reach = std::min(reach, hh / std::fabs(sy));
        return SDL_FPoint{cx + sx * reach, cy + sy * reach};
    };

    const SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    // Texture coordinates are the point's share of the rect, so the sweep uncovers a picture that
    // stays still.
    auto vertex = [&](SDL_FPoint p) {
        return SDL_Vertex{p, colour, {(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}};
    };
    // Room for the centre, the start, four corners and the end; these make at most five triangles,
    // hence 15 indices.
    std::array<SDL_Vertex, 7> vertices;
    size_t count = 0;
    vertices[count++] = vertex({cx, cy});
    vertices[count++] = vertex(onEdge(0.0f));
    // Half a turn on a square passes the corners at 45 and 135 degrees, giving five vertices and
    // three triangles. The strict test keeps a corner exactly at the end from being added twice.
    for (float a : corners)
        if (a < end) vertices[count++] = vertex(onEdge(a));
    vertices[count++] = vertex(onEdge(end));
    std::array<int, 15> indices;
    size_t n = 0;
    for (size_t i = 1; i + 1 < count; ++i) {
        indices[n++] = 0;
        indices[n++] = static_cast<int>(i);
        indices[n++] = static_cast<int>(i + 1);
    }
    if (n == 0) return;
    if (texture) {
        // The vertex colours carry the tint.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // The vertex alphas blend even an opaque picture.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(count),
                       indices.data(), static_cast<int>(n));
    ++m_drawnQuads;
}

void SdlUiRenderer::DrawText(const ui::Text& text, const ui::Rect& rect, Vec2 scale, float alpha) {
    // Also guards the division by m_labelPoints below.
    if (m_labelPoints <= 0 || m_labels.LineHeight() <= 0) return;
    Color tint = text.DrawColor();
    tint.a *= alpha;
    if (ToByte(tint.a) == 0) return;  // an invisible label is not even drawn into a texture
    const TextCache::Label* label = m_labels.Get(text.GetText(), text.Outline());
    if (!label) return;
    const Box box = ToOutput(rect);
    // The label was drawn at m_labelPoints, so k scales it to the wanted size: size 36 at scale 1
    // from 72 points gives 0.5. FitScale then receives the resulting width and the box's to adjust
    // k, so both sides of the label change together.
    float k = text.FontSize() * scale.y / static_cast<float>(m_labelPoints);
    k *= text.FitScale(static_cast<float>(label->width) * k, box.w, ui::Text::kFitMargin * scale.x);
    const float w = static_cast<float>(label->width) * k;
    const float h = static_cast<float>(label->height) * k;
    if (!Drawable(w, h)) return;
    float x = box.x;
    // A label wider than the box makes the difference negative: centred text then spills equally
    // on both sides and right aligned text spills to the left.
    switch (text.GetHorizontalAlign()) {
        case ui::Text::HorizontalAlign::Left:
            break;
        case ui::Text::HorizontalAlign::Center:
            x += (box.w - w) * 0.5f;
            break;
        case ui::Text::HorizontalAlign::Right:
            x += box.w - w;
            break;
    }
    float y = box.y;
    switch (text.GetVerticalAlign()) {
        case ui::Text::VerticalAlign::Top:
            break;
        case ui::Text::VerticalAlign::Middle:
            y += (box.h - h) * 0.5f;
            break;
        case ui::Text::VerticalAlign::Bottom:
            y += box.h - h;
            break;
    }
    const SDL_FRect out{x, y, w, h};
    SetTint(label->texture, tint);
    SDL_RenderCopyF(m_renderer, label->texture, nullptr, &out);
    ++m_drawnQuads;
}

bool SdlUiRenderer::ClipTo(const Box& box) {
    // Within the field, whole pixels.
    const float left = std::max(box.x, static_cast<float>(m_layout.X()));
    const float top = std::max(box.y, static_cast<float>(m_layout.Y()));
    const float right =
        std::min(box.x + box.w, static_cast<float>(m_layout.X() + m_layout.Width()));
    const float bottom =
        std::min(box.y + box.h, static_cast<float>(m_layout.Y() + m_layout.Height()));
    // Edges are rounded, not the size, to match the seams in DrawSliced: from 10.4 to 30.7 gives
    // 10 to 31, 21 pixels, where rounding the width of 20.3 would lose one.
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const SDL_Rect clip{x0, y0, static_cast<int>(std::lround(right)) - x0,
                        static_cast<int>(std::lround(bottom)) - y0};
    // An empty clip rect would switch clipping off on some SDL versions: draw nothing instead.
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(m_renderer, &clip);
    return true;
}

}  // namespace engine
