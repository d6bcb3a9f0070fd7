#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result/Result.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's font file opened at one size, with a copy for a dark outline when asked: what a
// TextCache draws with. Opening one needs no renderer and no display, so the window opens its
// fonts on another thread while the display connects.
class FontFace {
  public:
    // `outline` > 0 also opens the outline's copy, that many pixels wide. A failure (with the
    // font library's reason) when the font cannot be loaded.
    static Result<FontFace> Open(const std::string& path, int points, int outline);
    // The same file at another size, sharing its bytes; a failure when this face is not open.
    Result<FontFace> Resized(int points, int outline) const;
    // Draws `characters` once with each of the face's fonts and throws the picture away: the
    // font library keeps the glyphs it has drawn, so a label made of them later only copies
    // them. The window does it on its font thread, before the first frame's labels.
    void Warm(const char* characters) const;

    FontFace() = default;
    ~FontFace();
    FontFace(FontFace&& other) noexcept;
    FontFace& operator=(FontFace&& other) noexcept;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

  private:
    friend class TextCache;
    void Close();
    // Opens the fonts from m_data; the font library is started.
    Status OpenFonts(int points, int outline);

    // The file's bytes, which the fonts below read from; shared by the file's other sizes.
    std::shared_ptr<const std::string> m_data;
    TTF_Font* m_font = nullptr;
    TTF_Font* m_outlineFont = nullptr;
    int m_outline = 0;
    bool m_ttfStarted = false;
};

// Text drawn once into a texture (white, so a colour modulation tints it) and kept while it is in
// use. A fixed number of entries, the least recently used one replaced, so labels that change
// every frame (a counting score) cost one texture each and never grow the cache.
class TextCache {
  public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, int capacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the font at `points`; `outline` > 0 also opens a copy for a dark outline that many
    // pixels wide. A failure (with the font library's reason) when the font cannot be loaded;
    // text then draws nothing.
    Status Open(const std::string& fontPath, int points, int outline);
    // Draws with `face` from now on.
    void Use(FontFace face);
    bool IsOpen() const { return m_font != nullptr; }
    // Pixels from one line to the next in the fill font: what a text's "character size" maps to.
    int LineHeight() const { return m_lineHeight; }

    // Null for empty text, without a font, or when the text could not be drawn.
    const Label* Get(std::string_view text, bool outline);
    // The size in pixels that Get's label of `text` has, drawn but not kept (no renderer is
    // needed); 0 x 0 for empty text or without a font.
    struct Size {
        int width = 0;
        int height = 0;
    };
    Size Measure(std::string_view text, bool outline) const;
    // The renderer's frame number, which Trim measures the age of labels in.
    void SetFrame(uint64_t frame) { m_frame = frame; }
    // Frees the textures of labels not drawn in the last `frames` frames.
    void Trim(uint64_t frames);
    void Clear();

    // The game's font: $SPLITFIRE_FONT, then DejaVu Sans Bold where Debian keeps it, then what
    // fontconfig says. Empty when none is found.
    static std::string FindFont();

  private:
    struct Entry {
        bool used = false;
        bool outline = false;
        size_t hash = 0;
        std::string text;
        Label label;
        uint64_t lastFrame = 0;
        uint64_t lastUse = 0;
    };
    bool Draw(Entry& entry);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    FontFace m_face;
    // The face's fonts, read on every label.
    TTF_Font* m_font = nullptr;
    TTF_Font* m_outlineFont = nullptr;
    int m_outline = 0;
    int m_lineHeight = 0;
    uint64_t m_uses = 0;
    uint64_t m_frame = 0;
};

}  // namespace engine
