#include "engine/platform/FieldLayout.h"

namespace engine {

FieldLayout::FieldLayout(int outputWidth, int outputHeight)
    : m_outputWidth(outputWidth > 0 ? outputWidth : 0),
      m_outputHeight(outputHeight > 0 ? outputHeight : 0) {
    // Integer arithmetic, rounded to the nearest pixel, so an exact 9:16 window has no bars at all.
    const long long w = m_outputWidth;
    const long long h = m_outputHeight;
    if (w * kAspectHeight > h * kAspectWidth) {
        m_height = m_outputHeight;
        m_width = static_cast<int>((h * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2));
    } else {
        m_width = m_outputWidth;
        m_height = static_cast<int>((w * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2));
    }
    // A window a pixel or two wide still gets a field that draws (and divides) safely.
    if (m_width < 1) m_width = 1;
    if (m_height < 1) m_height = 1;
    m_x = (m_outputWidth - m_width) / 2;
    m_y = (m_outputHeight - m_height) / 2;
}

}  // namespace engine
