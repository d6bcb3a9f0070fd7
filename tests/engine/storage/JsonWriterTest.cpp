/*
 * Checks the text JsonWriter builds from a sequence of calls, and the error it keeps when the
 * sequence could not give valid JSON. Inside an object a key goes before each value, and
 * containers are closed in reverse order; Text() then holds the document. Whole texts are
 * compared, so indentation, commas and line breaks are part of what is fixed here. Each table row
 * gets a new writer, because one writer takes a single top-level value and stays failed after a
 * fault.
 */
#include "engine/storage/JsonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

using namespace std::string_view_literals;

// The empty array stays on one line as [], while a filled one puts each element on its own line.
// No newline follows the last brace; a caller that wants one in its file has to add it.
TEST(JsonWriter, WritesAProfileInTheExactLayout) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("FireSpeed");
    writer.Int(10);
    writer.Key("BulletPower");
    writer.Float(1.0f);
    writer.Key("List");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("Ids");
    writer.BeginArray();
    writer.Int(1);
    writer.Int(2);
    writer.EndArray();
    writer.Key("Gold");
    writer.Int(0);
    writer.EndObject();

    EXPECT_EQ(writer.Text(),
              "{\n"
              "  \"FireSpeed\": 10,\n"
              "  \"BulletPower\": 1.0,\n"
              "  \"List\": [],\n"
              "  \"Ids\": [\n"
              "    1,\n"
              "    2\n"
              "  ],\n"
              "  \"Gold\": 0\n"
              "}");
}

TEST(JsonWriter, IndentsNestedContainersOneLevelEach) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("Ships");
    writer.BeginArray();
    writer.BeginObject();
    writer.Key("Owned");
    writer.Bool(true);
    writer.Key("Slots");
    writer.BeginArray();
    writer.BeginArray();
    writer.EndArray();
    // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not
    // fit a signed 64-bit literal, and the minus sign would be applied only after it.
    writer.Int(-9223372036854775807 - 1);
    writer.EndArray();
    writer.EndObject();
    writer.BeginObject();
    writer.EndObject();
    writer.EndArray();
    writer.Key("Tutorial");
    writer.Bool(false);
    writer.EndObject();

    EXPECT_EQ(writer.Text(),
              "{\n"
              "  \"Ships\": [\n"
              "    {\n"
              "      \"Owned\": true,\n"
              "      \"Slots\": [\n"
              "        [],\n"
              "        -9223372036854775808\n"
              "      ]\n"
              "    },\n"
              "    {}\n"
              "  ],\n"
              "  \"Tutorial\": false\n"
              "}");
}

TEST(JsonWriter, WritesEachFloatAsItsShortestExactText) {
    struct Case {
        float value;
        std::string_view text;
    };
    // The shorter of plain and exponent form wins: 1e+07 beats 10000000, but 16777216 beats
    // 1.6777216e+07. Text with neither a point nor an exponent gets ".0", so 100 becomes 100.0.
    const Case cases[] = {
        {1.0f, "1.0"},
        {1.3f, "1.3"},
        {1.3000001f, "1.3000001"},  // the next float after 1.3 must not collapse onto it
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {1e7f, "1e+07"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(std::string(text));
        JsonWriter writer;
        writer.Float(value);
        EXPECT_EQ(writer.Text(), text);
    }
}

TEST(JsonWriter, EscapesStringsAsJsonRequires) {
    struct Case {
        std::string_view value;
        std::string_view text;
    };
    // The sv suffix matters for "\0": it gives a view of one byte, where a plain literal would
    // convert to an empty view. DEL and non-ASCII text pass through unescaped.
    const Case cases[] = {
        {"Ace", R"("Ace")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\ships", R"("C:\\ships")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {"\x01\x1f"sv, R"("\u0001\u001f")"},
        {"\0"sv, R"("\u0000")"},
        {"/\x7f", "\"/\x7f\""},
        {"Jérôme ★", "\"Jérôme ★\""},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(std::string(text));
        JsonWriter writer;
        writer.BeginObject();
        writer.Key(value);
        // The same text is used as key and as value, so both go through the same escaping check.
        writer.String(value);
        writer.EndObject();
        EXPECT_EQ(writer.Text(), "{\n  " + std::string(text) + ": " + std::string(text) + "\n}");
    }
}

TEST(JsonWriter, RefusesCallsThatWouldWriteInvalidJson) {
    struct Case {
        const char* what;
        std::function<void(JsonWriter&)> calls;
    };
    // In each row the last call is the one that breaks the rules; any calls before it are valid on
    // their own.
    const Case cases[] = {
        {"value without a key",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Int(1);
         }},
        {"key in an array",
         [](JsonWriter& w) {
             w.BeginArray();
             w.Key("a");
         }},
        {"key at the top", [](JsonWriter& w) { w.Key("a"); }},
        {"two keys",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.Key("b");
         }},
        {"key left without value",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.EndObject();
         }},
        {"mismatched end",
         [](JsonWriter& w) {
             w.BeginObject();
             w.EndArray();
         }},
        {"end with nothing open", [](JsonWriter& w) { w.EndObject(); }},
        {"second top-level value",
         [](JsonWriter& w) {
             w.BeginObject();
             w.EndObject();
             w.BeginObject();
         }},
        {"NaN", [](JsonWriter& w) { w.Float(std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [](JsonWriter& w) { w.Float(-std::numeric_limits<float>::infinity()); }},
    };
    for (const auto& [what, calls] : cases) {
        SCOPED_TRACE(what);
        JsonWriter writer;
        calls(writer);
        EXPECT_FALSE(writer.Ok());
        EXPECT_FALSE(writer.Error().empty());
        // A failed writer ignores what follows, so its caller sees the first fault only.
        std::string error = writer.Error();
        // After the NaN row nothing is open, so this call would be a fault of its own and could
        // replace the message if the first one were not kept.
        writer.EndObject();
        EXPECT_EQ(writer.Error(), error);
    }
}

}  // namespace
}  // namespace engine
