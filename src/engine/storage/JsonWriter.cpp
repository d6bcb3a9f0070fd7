/*
 * Builds indented JSON text in memory, one call per token, while checking that the calls form a
 * valid document. A stack of open containers records each one's kind and how many entries it has,
 * which decides commas, line breaks and indentation. Every value, containers included, passes
 * through BeginValue, and an object member needs a Key call just before its value. The first
 * misuse is recorded as the error, and later calls then add nothing.
 */
#include "engine/storage/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

void JsonWriter::BeginObject() {
    Begin(Container::Object, '{');
}
void JsonWriter::EndObject() {
    End(Container::Object, '}');
}
void JsonWriter::BeginArray() {
    Begin(Container::Array, '[');
}
void JsonWriter::EndArray() {
    End(Container::Array, ']');
}

// Keeps the first reason, since later failures are usually its consequences. While a key waits for
// its value, its name is added to help find the bad member.
void JsonWriter::Fail(const char* reason) {
    if (!m_error.empty()) return;
    m_error = reason;
    if (m_keyPending) m_error += " (member \"" + m_pendingKey + "\")";
}

// Writes the separator, indentation and name, then leaves the line open for exactly one value.
// Entries are counted here for objects and in BeginValue for arrays.
void JsonWriter::Key(std::string_view name) {
    if (!Ok()) return;
    if (m_levels.empty() || m_levels.back().container != Container::Object)
        return Fail("JsonWriter: Key outside an object");
    if (m_keyPending) return Fail("JsonWriter: Key after Key");
    Level& level = m_levels.back();
    m_text += level.count > 0 ? ",\n" : "\n";
    ++level.count;
    Indent(m_levels.size());
    AppendQuoted(name);
    m_text += ": ";
    m_keyPending = true;
    m_pendingKey = name;
}

void JsonWriter::Int(int64_t value) {
    if (!BeginValue()) return;
    // The longest int64_t, the minimum, takes 20 characters with its sign, so to_chars cannot run
    // out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    if (!Ok()) return;
    // Checked before BeginValue clears the pending key, so the error can still name the member.
    if (!std::isfinite(value)) return Fail("JsonWriter: JSON has no NaN or infinity");
    if (!BeginValue()) return;
    char buffer[32];
    // Without a precision, to_chars gives the shortest digits that read back as the same float,
    // whatever the locale: 3.0f comes out as "3" and gets ".0" below, while "0.5" and "1e+20" stay
    // as they are.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
    m_text += digits;
    // A reader must see a float, not an integer, even when the value is whole.
    if (digits.find_first_of(".e") == std::string_view::npos) m_text += ".0";
}

void JsonWriter::String(std::string_view value) {
    if (!BeginValue()) return;
    AppendQuoted(value);
}

void JsonWriter::Bool(bool value) {
    if (!BeginValue()) return;
    m_text += value ? "true" : "false";
}

// Checks that a value may stand here and writes what must precede it; false means the caller must
// append nothing. At the top level only one value is accepted.
bool JsonWriter::BeginValue() {
    if (!Ok()) return false;
    if (m_levels.empty()) {
        if (m_started) {
            Fail("JsonWriter: a second top-level value");
            return false;
        }
        m_started = true;
        return true;
    }
    Level& level = m_levels.back();
    if (level.container == Container::Object) {
        // Key already wrote the line up to the value.
        if (!m_keyPending) {
            Fail("JsonWriter: object member without a Key");
            return false;
        }
        m_keyPending = false;
        return true;
    }
    m_text += level.count > 0 ? ",\n" : "\n";
    ++level.count;
    Indent(m_levels.size());
    return true;
}

void JsonWriter::Begin(Container container, char open) {
    if (!BeginValue()) return;
    m_text += open;
    // Pushed after BeginValue, so the container counts as an entry of its parent and its own count
    // starts at zero.
    m_levels.push_back({container, 0});
}

void JsonWriter::End(Container container, char close) {
    if (!Ok()) return;
    if (m_levels.empty() || m_levels.back().container != container)
        return Fail("JsonWriter: End does not match the open container");
    if (m_keyPending) return Fail("JsonWriter: Key without a value");
    // Copied before the pop removes the level. An empty container closes on the same line, as {}
    // or [], and otherwise the bracket lines up with the line that opened it, one level shallower
    // than the entries.
    int count = m_levels.back().count;
    m_levels.pop_back();
    if (count > 0) {
        m_text += '\n';
        Indent(m_levels.size());
    }
    m_text += close;
}

void JsonWriter::Indent(size_t depth) {
    m_text.append(depth * 2, ' ');
}

void JsonWriter::AppendQuoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    m_text += '"';
    for (char c : value) {
        switch (c) {
            case '"':
                m_text += "\\\"";
                break;
            case '\\':
                m_text += "\\\\";
                break;
            case '\b':
                m_text += "\\b";
                break;
            case '\f':
                m_text += "\\f";
                break;
            case '\n':
                m_text += "\\n";
                break;
            case '\r':
                m_text += "\\r";
                break;
            case '\t':
                m_text += "\\t";
                break;
            default: {
                auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    m_text += "\\u00";
                    m_text += kHex[byte >> 4];
                    m_text += kHex[byte & 0x0F];
                } else {
                    // Bytes from 0x80 up pass through: UTF-8 text stays as it is.
                    m_text += c;
                }
            }
        }
    }
    m_text += '"';
}

}  // namespace engine
