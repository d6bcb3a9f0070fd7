/*
 * Checks that WithThousands puts a comma between groups of three digits counted from the right,
 * and none straight after a minus sign: -1000 gives "-1,000".
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"

namespace {

TEST(LogTest, NumbersReadWithACommaBetweenThousands) {
    struct Case {
        long long number;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{123456, "123,456"}, Case{1234567, "1,234,567"}, Case{-12, "-12"},
                          Case{-1000, "-1,000"}, Case{-9876543210, "-9,876,543,210"}})
        EXPECT_EQ(engine::WithThousands(c.number), c.text) << c.number;
}

}  // namespace
