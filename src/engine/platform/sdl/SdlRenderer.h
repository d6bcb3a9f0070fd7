#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/platform/FieldLayout.h"
#include "engine/platform/sdl/SdlUiRenderer.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class World;

// Draws the world as the main camera sees it: sprite renderers, text meshes and particle systems,
// ordered by sorting order, then depth (farther first), then creation order, into the letterboxed
// field; the bars stay black. The UI's canvases follow, over the world (SdlUiRenderer), whether
// or not there is a camera. Steady frames allocate nothing: the draw list keeps its capacity,
// textures are made once per image and once per label.
class SdlRenderer {
  public:
    // Labels are drawn large and scaled down, so they stay sharp on big screens; an outlined
    // label's outline is this many pixels of the large drawing.
    static constexpr int kLabelPoints = 72;
    static constexpr int kLabelOutline = 4;

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The game's font at the sizes the renderer draws: opened without a renderer, so the window
    // opens them on another thread while the display connects.
    struct Fonts {
        Status opened;  // why a face below is missing
        FontFace labels;
        FontFace overlay;
    };
    static Fonts OpenFonts();
    // Draws text with `fonts`; gives back why one is missing. Without them the renderer still
    // draws everything but text.
    Status UseFonts(Fonts fonts);
    // Opens the game's font and draws with it.
    Status LoadFonts() { return UseFonts(OpenFonts()); }

    // Clears the window and draws `world` (null: only the bars and an empty field).
    void Draw(const World* world, const FieldLayout& layout);
    // A line of small text at the top left of the field, over everything drawn.
    void DrawOverlay(std::string_view text, const FieldLayout& layout);

    // Quads the last Draw submitted, the UI's included (culled ones not counted).
    int DrawnQuads() const { return m_drawnQuads; }

  private:
    enum class Kind : uint8_t { Sprite, Text, Particles };
    struct DrawItem {
        int order;
        float depth;
        uint32_t sequence;
        Kind kind;
        const Component* component;
    };
    // World units to output pixels for one frame.
    struct View {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float pixelsPerUnit = 1.0f;
        float originX = 0.0f;  // output pixel of the camera's centre
        float originY = 0.0f;
        float left = 0.0f;  // the field, for culling
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    void Collect(const World& world);
    void DrawSprite(const SpriteRenderer& sprite);
    void DrawText(const TextMesh& text);
    void DrawParticles(const ParticleSystem& particles);
    // A texture whose `size` (world units; a negative side mirrors it) has its `pivot` (0..1 from
    // the bottom left) at `position`, turned `degrees` anticlockwise.
    void DrawQuad(SDL_Texture* texture, Vec2 position, Vec2 size, Vec2 pivot, float degrees,
                  const Color& tint);

    SDL_Renderer* m_renderer;
    // The software renderer: opaque pictures are kept scaled to their size on the screen.
    bool m_prescale = false;
    TextureCache m_textures;
    TextCache m_labels;
    TextCache m_overlay;
    SdlUiRenderer m_ui;
    std::shared_ptr<const Image> m_disc;  // particles without a sprite
    std::vector<DrawItem> m_items;
    View m_view;
    uint64_t m_frame = 0;
    int m_drawnQuads = 0;
};

}  // namespace engine
