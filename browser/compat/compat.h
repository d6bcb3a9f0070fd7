// Included ahead of every source file of the browser build (-include). The browser toolchain's
// C++ library (libc++ 14) lacks a few C++20 pieces the game uses; these stand in for them with
// the same results. The desktop build never sees this file.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace splitfire_compat {

// The shortest text that reads back as exactly `value`, chosen between the fixed and the
// exponent form as std::to_chars does (the shorter; the fixed one on a tie).
template <class T>
std::to_chars_result ShortestChars(char* first, char* last, T value, int maxDigits) {
    char fixed[400];
    char exponent[64];
    if (!std::isfinite(value)) {
        std::snprintf(fixed, sizeof fixed, "%s",
                      std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
    } else {
        int digits = 1;
        for (; digits < maxDigits; ++digits) {
            std::snprintf(exponent, sizeof exponent, "%.*e", digits - 1,
                          static_cast<double>(value));
            if (static_cast<T>(std::strtod(exponent, nullptr)) == value) break;
        }
        std::snprintf(exponent, sizeof exponent, "%.*e", digits - 1, static_cast<double>(value));
        const char* e = std::strchr(exponent, 'e');
        const int power = e ? std::atoi(e + 1) : 0;
        const int decimals = digits - 1 - power > 0 ? digits - 1 - power : 0;
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
        if (std::strlen(exponent) < std::strlen(fixed)) std::strcpy(fixed, exponent);
    }
    const size_t length = std::strlen(fixed);
    if (static_cast<size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, fixed, length);
    return {first + length, std::errc{}};
}

}  // namespace splitfire_compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
    return splitfire_compat::ShortestChars(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return splitfire_compat::ShortestChars(first, last, value, 9);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    // strtod wants a terminated string, and skips spaces and takes "0x" that from_chars refuses.
    char buffer[400];
    const size_t length = static_cast<size_t>(last - first);
    if (length == 0 || length >= sizeof buffer || *first == ' ' || *first == '+')
        return {first, errc::invalid_argument};
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
    value = read;
    return {first + (end - buffer), errc{}};
}
}  // namespace std
#endif

// The browser's file system has no renameat2; the callers fall back to a checked rename on
// ENOSYS, as on a file system that cannot refuse to replace.
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifdef __cplusplus
extern "C" {
#endif
static inline int renameat2(int, const char*, int, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#ifdef __cplusplus
}
#endif
