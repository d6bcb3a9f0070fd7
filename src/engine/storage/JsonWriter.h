#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Streams one value as JSON in a single fixed layout, so the same data always gives the same
// bytes: two-space indent, one member or element per line, "name": value, empty containers as
// {} and [], no newline after the last closing bracket.
//
// Calls out of order (a value in an object without a Key, Key outside an object, an End that
// does not match, a second top-level value) and non-finite floats, which JSON cannot hold, fail
// the writer: it keeps the first reason, ignores every later call, and the caller checks Ok()
// before using the text. Nothing throws, so a save that cannot be written is reported where it
// is made, not as an exception through the caller's quit path.
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void Key(std::string_view name);
    void BeginArray();
    void EndArray();
    void Int(int64_t value);
    // The shortest text that reads back to the same float, always with a "." or an exponent.
    void Float(float value);
    void String(std::string_view value);
    void Bool(bool value);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // The document; only complete when Ok().
    const std::string& Text() const { return m_text; }

  private:
    enum class Container { Object, Array };
    struct Level {
        Container container;
        int count;
    };

    bool BeginValue();
    void Fail(const char* reason);
    void Begin(Container container, char open);
    void End(Container container, char close);
    void Indent(size_t depth);
    void AppendQuoted(std::string_view value);

    std::string m_text;
    std::string m_error;
    std::string m_pendingKey;
    std::vector<Level> m_levels;
    bool m_keyPending = false;
    bool m_started = false;
};

}  // namespace engine
