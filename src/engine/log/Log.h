#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: one line per message on stderr. Tests install a LogCapture to read the lines.
class Log {
  public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
};

// Warnings of one kind, of which only the first few are written: a hand-edited save listing a
// million unknown ids would otherwise write a million lines at every start. The rest are
// counted, and the count is written as one line when this goes ("... and 999,990 more <kind>").
class WarningLimit {
  public:
    explicit WarningLimit(std::string kind, int shown = 10);
    ~WarningLimit();
    WarningLimit(const WarningLimit&) = delete;
    WarningLimit& operator=(const WarningLimit&) = delete;
    void Warn(std::string_view message);

  private:
    std::string m_kind;
    int m_shown;
    long long m_count = 0;
};

// 999990 as "999,990".
std::string WithThousands(long long number);

struct LogLine {
    LogLevel level;
    std::string text;
};

// While alive, collects every log line (they still reach stderr unless `quiet`).
class LogCapture {
  public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> m_lines;
    bool m_quiet;
    LogCapture* m_previous;
};

}  // namespace engine
