/*
 * Formats a number in a stack buffer; the longest, 20 characters with its sign, fits.
 */
#include "engine/ui/Text.h"

#include <charconv>

namespace engine::ui {

void Text::SetNumber(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.assign(buffer, result.ptr);
}

}  // namespace engine::ui
