/*
 * Unpacks 0xRRGGBB into channels from 0 to 1, ignoring the top eight bits.
 */
#include "art/Tone.h"

namespace art {

engine::Color Tone::Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xffU) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xffU) / 255.0f,
            static_cast<float>(rgb & 0xffU) / 255.0f, alpha};
}

}  // namespace art
