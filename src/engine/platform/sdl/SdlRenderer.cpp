#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int kLabelPoints = SdlRenderer::kLabelPoints;
constexpr int kLabelOutline = SdlRenderer::kLabelOutline;
constexpr int kLabelCapacity = 256;
constexpr int kOverlayPoints = 15;
// The glyphs drawn before the first frame: every printable ASCII character, which the game's
// labels are made of.
constexpr const char* kLabelCharacters =
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr int kDiscSize = 64;
// Every few seconds, textures of images and labels no longer drawn are freed.
constexpr uint64_t kSweepFrames = 600;
constexpr size_t kReservedItems = 2048;

uint8_t ToByte(float v) {
    // Tints are unclamped (a flash may be 10x white): only the displayed value is clamped.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

std::shared_ptr<const Image> MakeDisc(int size) {
    auto disc = std::make_shared<Image>(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - r;
            float dy = static_cast<float>(y) + 0.5f - r;
            // One pixel of soft edge.
            float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            disc->At(x, y) = PackRGBA(255, 255, 255, static_cast<uint8_t>(coverage * 255.0f));
        }
    }
    return disc;
}

// A NaN depth would break the ordering the sort relies on.
float Depth(const Component& c) {
    const float z = c.transform().Position().z;
    return std::isnan(z) ? 0.0f : z;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : m_renderer(renderer),
      m_textures(renderer),
      m_labels(renderer, kLabelCapacity),
      m_overlay(renderer, 4),
      m_ui(renderer, m_textures, m_labels, kLabelPoints),
      m_disc(MakeDisc(kDiscSize)) {
    m_items.reserve(kReservedItems);
    SDL_RendererInfo info;
    m_prescale = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                 SDL_strcmp(info.name, "software") == 0;
}

SdlRenderer::~SdlRenderer() = default;

SdlRenderer::Fonts SdlRenderer::OpenFonts() {
    Fonts fonts;
    const std::string path = TextCache::FindFont();
    Result<FontFace> labels = FontFace::Open(path, kLabelPoints, kLabelOutline);
    if (!labels) {
        fonts.opened = Fail(labels.Reason());
        return fonts;
    }
    fonts.labels = std::move(labels).Value();
    fonts.labels.Warm(kLabelCharacters);
    Result<FontFace> overlay = fonts.labels.Resized(kOverlayPoints, 0);
    if (!overlay)
        fonts.opened = Fail(overlay.Reason());
    else
        fonts.overlay = std::move(overlay).Value();
    return fonts;
}

Status SdlRenderer::UseFonts(Fonts fonts) {
    m_labels.Use(std::move(fonts.labels));
    m_overlay.Use(std::move(fonts.overlay));
    return fonts.opened;
}

void SdlRenderer::Collect(const World& world) {
    m_items.clear();
    uint32_t sequence = 0;
    // One pass over the components in creation order: that order breaks the remaining ties.
    world.ForEachActive<Component>([&](const Component& c) {
        if (auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
            if (s->GetSprite())
                m_items.push_back({s->SortingOrder(), Depth(c), sequence, Kind::Sprite, &c});
        } else if (auto* t = dynamic_cast<const TextMesh*>(&c)) {
            if (!t->Text().empty())
                m_items.push_back({t->SortingOrder(), Depth(c), sequence, Kind::Text, &c});
        } else if (auto* p = dynamic_cast<const ParticleSystem*>(&c)) {
            if (p->AliveCount() > 0)
                m_items.push_back(
                    {p->GetSettings().sortingOrder, Depth(c), sequence, Kind::Particles, &c});
        }
        ++sequence;
        return false;
    });
    std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

void SdlRenderer::Draw(const World* world, const FieldLayout& layout) {
    ++m_frame;
    m_labels.SetFrame(m_frame);
    if (m_frame % kSweepFrames == 0) {
        m_textures.DropDeadImages();
        m_labels.Trim(kSweepFrames);
    }
    m_drawnQuads = 0;

    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);

    // The field's colour over the whole output, then black bars beside or above it: each pixel
    // is filled once.
    const SDL_Rect field{layout.X(), layout.Y(), layout.Width(), layout.Height()};
    const Camera* camera = world ? Camera::Main(*world) : nullptr;
    const Color bg = camera ? camera->BackgroundColor() : Color::Black();
    SDL_SetRenderDrawColor(m_renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(m_renderer);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outW, &outH) != 0) {
        outW = field.x + field.w;
        outH = field.y + field.h;
    }
    const SDL_Rect bars[4] = {
        {0, 0, outW, field.y},                                           // above
        {0, field.y + field.h, outW, outH - field.y - field.h},          // below
        {0, field.y, field.x, field.h},                                  // left
        {field.x + field.w, field.y, outW - field.x - field.w, field.h}  // right
    };
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_renderer, &bar);
    if (!world) return;

    // Nothing spills into the bars.
    SDL_RenderSetClipRect(m_renderer, &field);
    if (camera && camera->OrthographicSize() > 0.0f) {
        const Vec3 eye = camera->transform().Position();
        m_view.centreX = eye.x;
        m_view.centreY = eye.y;
        m_view.pixelsPerUnit =
            static_cast<float>(layout.Height()) / (2.0f * camera->OrthographicSize());
        m_view.originX = static_cast<float>(field.x) + static_cast<float>(field.w) * 0.5f;
        m_view.originY = static_cast<float>(field.y) + static_cast<float>(field.h) * 0.5f;
        m_view.left = static_cast<float>(field.x);
        m_view.top = static_cast<float>(field.y);
        m_view.right = static_cast<float>(field.x + field.w);
        m_view.bottom = static_cast<float>(field.y + field.h);

        Collect(*world);
        for (const DrawItem& item : m_items) {
            switch (item.kind) {
                case Kind::Sprite:
                    DrawSprite(static_cast<const SpriteRenderer&>(*item.component));
                    break;
                case Kind::Text:
                    DrawText(static_cast<const TextMesh&>(*item.component));
                    break;
                case Kind::Particles:
                    DrawParticles(static_cast<const ParticleSystem&>(*item.component));
                    break;
            }
        }
    }
    // The screen-space UI, over the world.
    if (world) m_ui.Draw(*world, layout);
    m_drawnQuads += m_ui.DrawnQuads();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, Vec2 position, Vec2 size, Vec2 pivot,
                           float degrees, const Color& tint) {
    if (!texture) return;
    const uint8_t alpha = ToByte(tint.a);
    if (alpha == 0) return;
    const float ppu = m_view.pixelsPerUnit;
    const float w = std::fabs(size.x) * ppu;
    const float h = std::fabs(size.y) * ppu;
    if (!(w > 0.0f && h > 0.0f && std::isfinite(w) && std::isfinite(h))) return;
    // World y goes up, output y goes down.
    const float x = m_view.originX + (position.x - m_view.centreX) * ppu;
    const float y = m_view.originY - (position.y - m_view.centreY) * ppu;

    // A mirrored quad turns about the same point of the picture, now on the other side.
    const bool mirrorX = size.x < 0.0f;
    const bool mirrorY = size.y < 0.0f;
    const SDL_FPoint centre{(mirrorX ? 1.0f - pivot.x : pivot.x) * w,
                            (mirrorY ? pivot.y : 1.0f - pivot.y) * h};
    // However it turns, no corner gets farther from the pivot than this.
    const float reach = std::max(std::fabs(centre.x), std::fabs(w - centre.x)) +
                        std::max(std::fabs(centre.y), std::fabs(h - centre.y));
    if (!(x + reach >= m_view.left && x - reach <= m_view.right && y + reach >= m_view.top &&
          y - reach <= m_view.bottom))
        return;  // off the field (or at a position that is not a number)
    const SDL_FRect dst{x - centre.x, y - centre.y, w, h};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    TextureCache::SetAlpha(texture, alpha);
    if (flip == 0 && degrees == 0.0f) {
        // The software renderer makes a scratch surface for every turned copy: skip it when
        // nothing turns.
        SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
    } else {
        // SDL turns clockwise on a y-down screen; the world turns anticlockwise with y up.
        SDL_RenderCopyExF(m_renderer, texture, nullptr, &dst, -static_cast<double>(degrees),
                          &centre, static_cast<SDL_RendererFlip>(flip));
    }
    ++m_drawnQuads;
}

void SdlRenderer::DrawSprite(const SpriteRenderer& renderer) {
    const Sprite& sprite = renderer.GetSprite();
    const Transform& t = renderer.transform();
    const Vec3 scale = t.LossyScale();
    Vec2 size = sprite.WorldSize();
    size = {size.x * scale.x * (renderer.FlipX() ? -1.0f : 1.0f), size.y * scale.y};
    const float degrees = t.Rotation().ZDegrees();
    SDL_Texture* texture = nullptr;
    if (m_prescale && degrees == 0.0f && size.x > 0.0f && size.y > 0.0f) {
        // The software renderer truncates the target to whole pixels: a picture scaled once to
        // that size is copied straight.
        const float w = size.x * m_view.pixelsPerUnit;
        const float h = size.y * m_view.pixelsPerUnit;
        if (w < 16384.0f && h < 16384.0f)
            texture = m_textures.GetScaled(sprite.image, static_cast<int>(w), static_cast<int>(h));
    }
    if (!texture) texture = m_textures.Get(sprite.image);
    DrawQuad(texture, t.Position().XY(), size, sprite.pivot, degrees, renderer.GetColor());
}

void SdlRenderer::DrawText(const TextMesh& text) {
    if (m_labels.LineHeight() <= 0) return;
    const Color tint = text.GetColor();
    if (ToByte(tint.a) == 0) return;  // invisible labels are not even drawn into a texture
    const TextCache::Label* label = m_labels.Get(text.Text(), text.Outline());
    if (!label) return;
    const Transform& t = text.transform();
    const Vec3 scale = t.LossyScale();
    const float unitsPerPixel = text.CharacterSize() / static_cast<float>(m_labels.LineHeight());
    const Vec2 size{static_cast<float>(label->width) * unitsPerPixel * scale.x,
                    static_cast<float>(label->height) * unitsPerPixel * scale.y};
    const float angle = text.KeepUpright() ? 0.0f : t.Rotation().ZDegrees();
    DrawQuad(label->texture, t.Position().XY(), size, {0.5f, 0.5f}, angle, tint);
}

void SdlRenderer::DrawParticles(const ParticleSystem& system) {
    const ParticleSystem::Settings& settings = system.GetSettings();
    const Sprite& sprite = system.GetSprite();
    SDL_Texture* texture = m_textures.Get(sprite ? sprite.image : m_disc);
    if (!texture) return;
    // A particle's size is its longer side; a sprite keeps its proportions.
    Vec2 shape{1.0f, 1.0f};
    if (sprite) {
        const Vec2 s = sprite.WorldSize();
        const float longer = std::max(s.x, s.y);
        if (longer > 0.0f) shape = s / longer;
    }
    const Color start = system.StartColor();
    const auto& particles = system.Particles();
    const size_t count =
        std::min(particles.size(), static_cast<size_t>(std::max(settings.burstCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const ParticleSystem::Particle& p = particles[i];
        if (!(p.age < p.lifetime)) continue;
        float size = p.size;
        Color tint = start;
        if (settings.shrink) {
            const float left = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
            size *= left;
            tint.a *= left;
        }
        DrawQuad(texture, p.position, shape * size, {0.5f, 0.5f}, p.angle, tint);
    }
}

void SdlRenderer::DrawOverlay(std::string_view text, const FieldLayout& layout) {
    const TextCache::Label* label = m_overlay.Get(text, false);
    if (!label) return;
    const int margin = 6;
    // The bottom left corner, over the floor: the HUD's labels fill the top of the field.
    const int height = label->height + margin;
    const SDL_Rect box{layout.X() + margin, layout.Y() + layout.Height() - margin - height,
                       label->width + 2 * margin, height};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 150);
    SDL_RenderFillRect(m_renderer, &box);
    const SDL_Rect dst{box.x + margin, box.y + margin / 2, label->width, label->height};
    SDL_SetTextureColorMod(label->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(label->texture, 255);
    SDL_RenderCopy(m_renderer, label->texture, nullptr, &dst);
}

}  // namespace engine
