/*
 * Writes log lines to stderr one at a time under a single mutex, first handing each to the current
 * capture, which may keep it off stderr. Captures form a chain: each remembers the one it replaced
 * and puts it back when destroyed. The lookups on a capture take the same mutex as the writer.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
// Lines may come from other threads (the ad network delivers its events on its own): one line is
// written, and captured, whole.
std::mutex g_mutex;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    // Only the newest capture gets the line; one it replaced collects nothing until it is current
    // again.
    if (g_capture) {
        g_capture->m_lines.push_back({level, std::string(message)});
        if (g_capture->m_quiet) return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

WarningLimit::WarningLimit(std::string kind, int shown) : m_kind(std::move(kind)), m_shown(shown) {}

WarningLimit::~WarningLimit() {
    if (m_count > m_shown)
        Log::Warning("... and " + WithThousands(m_count - m_shown) + " more " + m_kind);
}

void WarningLimit::Warn(std::string_view message) {
    // Suppressed warnings are counted too: with 10 shown, 12 calls leave 2 for the destructor to
    // report.
    if (m_count++ < m_shown) Log::Warning(message);
}

std::string WithThousands(long long number) {
    const std::string digits = std::to_string(number < 0 ? -number : number);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (number < 0) text += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma before every group of three, counted from the right.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

LogCapture::LogCapture(bool quiet) : m_quiet(quiet) {
    std::lock_guard lock(g_mutex);
    m_previous = g_capture;
    g_capture = this;
}
// Captures must be destroyed in the reverse order of their creation, or this would reinstate the
// wrong one.
LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_capture = m_previous;
}

bool LogCapture::Contains(std::string_view text) const {
    // Takes no lock here, since Count locks the same non-recursive mutex.
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(g_mutex);
    for (const auto& line : m_lines)
        if (line.level == level && line.text == text) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    int n = 0;
    for (const auto& line : m_lines)
        if (line.text == text) ++n;
    return n;
}

}  // namespace engine
