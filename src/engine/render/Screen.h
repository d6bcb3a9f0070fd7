#pragma once

namespace engine {

// The size in pixels of the surface one world is drawn on, set by the platform that shows it
// (the window backend, a replay); headless it keeps the phone's 1080 x 1920.
class Screen {
  public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
    }

  private:
    int m_width = 1080;
    int m_height = 1920;
};

}  // namespace engine
