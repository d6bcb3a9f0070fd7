#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/platform/FieldLayout.h"
#include "engine/ui/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextCache;
class World;
class TextureCache;

namespace ui {
class Image;
class Text;
}  // namespace ui

// Draws the screen-space UI over the world: every live canvas, lowest sorting order first, and in
// each the objects in hierarchy order (a parent before its children), with the alpha of the UI
// groups above each object multiplied into its colour. Images are stretched, nine-sliced, cut to
// a horizontal share (source and destination clipped together) or swept clockwise from the top
// (a triangle fan); texts come from the same label cache as the world's, placed by their
// alignment inside their rect. Steady frames allocate nothing.
class SdlUiRenderer {
  public:
    // `labelPoints`: the size the label cache draws its font at.
    SdlUiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& labels,
                  int labelPoints);
    SdlUiRenderer(const SdlUiRenderer&) = delete;
    SdlUiRenderer& operator=(const SdlUiRenderer&) = delete;

    // Draws into the field of `layout`, which the caller has set as the clip rect.
    void Draw(const World& world, const FieldLayout& layout);
    int DrawnQuads() const { return m_drawnQuads; }

  private:
    // A rect of the field (y up) in output pixels (y down).
    struct Box {
        float x, y, w, h;
    };
    Box ToOutput(const ui::Rect& r) const;

    void DrawImage(const ui::Image& image, const ui::Rect& rect, Vec2 scale, float alpha);
    void DrawSliced(SDL_Texture* texture, int width, int height, const ui::Image& image,
                    const Box& dst, Vec2 scale);
    void DrawRadial(SDL_Texture* texture, const Box& dst, float amount, const Color& tint);
    void DrawText(const ui::Text& text, const ui::Rect& rect, Vec2 scale, float alpha);
    // Clips to `box` within the field (false, clip unchanged, when that is empty); a horizontal
    // fill of a sliced picture draws through it.
    bool ClipTo(const Box& box);

    SDL_Renderer* m_renderer;
    TextureCache& m_textures;
    TextCache& m_labels;
    int m_labelPoints;
    FieldLayout m_layout;
    int m_drawnQuads = 0;
};

}  // namespace engine
