/*
 * Keeps the fill share within 0 to 1 and the slice borders at zero or above, whatever the caller
 * passes.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

namespace {
float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;  // NaN too
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison, so it becomes 0 too.
    m_fillAmount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetSliceBorder(float left, float right, float top, float bottom) {
    m_border = {NonNegative(left), NonNegative(right), NonNegative(top), NonNegative(bottom)};
}

bool Image::IsSliced() const {
    return m_border.left > 0.0f || m_border.right > 0.0f || m_border.top > 0.0f ||
           m_border.bottom > 0.0f;
}

}  // namespace engine::ui
