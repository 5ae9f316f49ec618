/*
 * Checks twipsToPixels, which rounds a twip count half to even and then divides it by the twips
 * per pixel, the width-and-height read-out built on it, and the reading of a leading number from
 * text.
 */
#include "model/numbers.h"

#include <gtest/gtest.h>

using namespace mosaica;

TEST(Numbers, PixelsRoundHalvesToEvenThenDivide)
{
    struct Case
    {
        float twips;
        int perPixel;
        long pixels;
    } cases[] = {{4357, 15, 290},
                 {2999.5f, 15, 200},
                 {2250, 15, 150},
                 {14.5f, 15, 0},
                 {15.5f, 15, 1},
                 {4357, 12, 363},
                 {-30, 15, -2},
                 {3e12f, 15, 143165576}};
    // Traced: 14.5 rounds to 14, giving 0, and 15.5 rounds to 16, giving 1; 4357 / 15 drops its
    // remainder to give 290; 3e12 gives 2147483647 / 15, so a count past the int range is held at
    // the largest int.
    for (const Case &c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.perPixel), c.pixels) << c.twips;
    EXPECT_EQ(sizeReadout(3000, 1500, 15, 15), "200w  100h (pixels)");
}

TEST(Numbers, NumericValueOfText)
{
    struct Case
    {
        const char *text;
        double value;
        const char *exact;
    } cases[] = {
        {"", 0, "0"},
        {"  42", 42, "42"},
        {"08", 8, "8"},
        {"21A", 21, "21"},
        {"- 3", 0, "0"},
        {"1.5e3", 1.5, "1.5"},
        {".5", 0.5, "0.5"},
        {"-2.50x", -2.5, "-2.5"},
        {"+7", 7, "7"},
        {"abc", 0, "0"},
        {"\t5", 0, "0"},
        {"-0", 0, "0"},
        {"5.", 5, "5"},
    };
    // Only spaces are skipped before the number, and an exponent is not read; numericText writes
    // -0 as 0 and 5. as 5.
    for (const Case &c : cases) {
        EXPECT_EQ(numericValue(c.text), c.value) << c.text;
        EXPECT_EQ(numericText(c.text), c.exact) << c.text;
    }
}
