/*
 * Checks the text path codes. childCode appends the child number, treating 0 and empty as the root
 * and dropping leading zeros. codeMinusOne and codePlusOne count on the decimal text, and
 * codesEqual ignores leading zeros.
 */
#include "model/pathcode.h"

#include <gtest/gtest.h>

using namespace mosaica;

TEST(PathCodes, TextRules)
{
    EXPECT_EQ(childCode("0", 1), "1");
    EXPECT_EQ(childCode("0", 2), "2");
    EXPECT_EQ(childCode("2", 1), "21");
    EXPECT_EQ(childCode("", 2), "2");
    EXPECT_EQ(childCode("021", 2), "212");
    // Thirty digits are more than a 64-bit integer can hold.
    const std::string deep(30, '2');
    EXPECT_EQ(childCode(deep, 1), deep + "1");
    EXPECT_EQ(codeMinusOne(deep), std::string(29, '2') + "1");
    EXPECT_EQ(codeMinusOne("10"), "9");
    EXPECT_EQ(codeMinusOne("100"), "99");
    EXPECT_EQ(codeMinusOne("0"), "-1");
    EXPECT_EQ(codePlusOne("221"), "222");
    EXPECT_EQ(codePlusOne("99"), "100");
    EXPECT_TRUE(codesEqual("021", "21"));
    EXPECT_FALSE(codesEqual(deep + "1", deep + "2"));
}
