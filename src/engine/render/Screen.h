#pragma once

namespace engine {

// The size of the drawing surface in pixels, set by the platform backend.
class Screen {
  public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width;
        s_height = height;
    }

  private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

}  // namespace engine
