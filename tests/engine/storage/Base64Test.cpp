#include "engine/storage/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

using namespace std::string_view_literals;

struct Vector {
    std::string_view bytes;
    std::string_view text;
};

// RFC 4648, section 10: every padding length and every position of a partial group.
constexpr Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const auto& [bytes, text] : kVectors) {
        SCOPED_TRACE(std::string(bytes));
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::string(bytes));
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryGroupOffset) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // Shifting the start moves each byte through the three positions of a group.
    for (size_t start = 0; start < 3; ++start) {
        std::string bytes = all.substr(start);
        std::optional<std::string> back = Base64::Decode(Base64::Encode(bytes));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, bytes);
    }
    EXPECT_EQ(Base64::Encode("\xFB\xFF"), "+/8=");
}

TEST(Base64, RejectsAnythingButTheCanonicalEncoding) {
    constexpr std::string_view kRejected[] = {
        "Zg",          // length not a multiple of four
        "Zg=",         // padding short of a full group
        "Zm9vY",       // one character past a full group
        "Zh==",        // bits set in the unused remainder of one byte
        "Zm9=",        // bits set in the unused remainder of two bytes
        "Z===",        // three padding characters
        "====",        // padding only
        "Zg==Zm8=",    // padding before the end
        "Zg=A",        // padding inside the last group
        "=Zm9",        // padding first
        "Zm9v Yg==",   // space
        "Zm9vYg==\n",  // trailing newline
        "Zm9v\r\nYmFy",
        "Zm-_",     // URL-safe alphabet
        "Zm9\xC3",  // byte outside ASCII
        "Zm\0v"sv,  // NUL
        "Zm9v.mFy",
    };
    for (std::string_view text : kRejected) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(Base64::Decode(text), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
