/*
 * Tests the encoding helpers. isUtf8 accepts only strict UTF-8. shownText keeps such bytes
 * unchanged, and otherwise reads every byte as one Windows-1252 character and writes it out as
 * UTF-8. The tests also cover the sequence-length, code-point and Windows-1252 mapping functions
 * that these rest on. Each table row runs under SCOPED_TRACE, so a failing expectation names its
 * case.
 */
#include "text/encoding.h"

#include <gtest/gtest.h>
#include <string>

using namespace mosaica;

TEST(Encoding, Utf8IsTakenAsItIsAndAnythingElseAsWindows1252)
{
    // One row: the input bytes, whether they count as UTF-8, and the UTF-8 text expected on
    // screen. The mixed row shows that a single bad byte makes the whole string count as
    // Windows-1252, valid sequences included.
    struct Case
    {
        const char *name;
        std::string bytes;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"ASCII", "menu.htm", true, "menu.htm"},
        {"empty", "", true, ""},
        {"UTF-8 letters",
         "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x98\x80",
         true,
         "M\xc3\xbcnchen \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"Latin-1 letters", "caf\xe9.htm", false, "caf\xc3\xa9.htm"},
        {"the euro and quotes of the code page",
         "\x80\x93\x9f",
         false,
         "\xe2\x82\xac\xe2\x80\x9c\xc5\xb8"},
        {"bytes the code page leaves undefined",
         "\x81\x8d\x8f\x90\x9d",
         false,
         "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {"a lone continuation byte", "a\xa9", false, "a\xc2\xa9"},
        {"a cut sequence", "\xc3", false, "\xc3\x83"},
        {"an overlong form", "\xc0\xaf", false, "\xc3\x80\xc2\xaf"},
        {"a surrogate", "\xed\xa0\x80", false, "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false, "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        {"mixed: UTF-8 beside a Latin-1 byte", "\xc3\xbc\xfc", false, "\xc3\x83\xc2\xbc\xc3\xbc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isUtf8(c.bytes), c.utf8);
        EXPECT_EQ(shownText(c.bytes), c.shown);
        // Whatever the input, the shown text must itself pass isUtf8, so its result can be
        // displayed as UTF-8.
        EXPECT_TRUE(isUtf8(shownText(c.bytes)));
    }
}

TEST(Encoding, Utf8SequenceLengthsAreStrict)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::size_t length;
    } cases[] = {
        {"empty", "", 0},
        {"ASCII", "ab", 1},
        {"two bytes", "\xc3\xa9x", 2},
        {"three bytes", "\xe2\x82\xac", 3},
        {"four bytes", "\xf0\x9f\x98\x80", 4},
        {"highest", "\xf4\x8f\xbf\xbf", 4},
        {"overlong two", "\xc1\xbf", 0},
        {"overlong three", "\xe0\x80\xaf", 0},
        {"overlong four", "\xf0\x8f\xbf\xbf", 0},
        {"surrogate", "\xed\xa0\x80", 0},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0},
        {"cut", "\xe2\x82", 0},
        {"lone continuation", "\x80", 0},
        {"bad continuation", "\xc3\x28", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The length covers only the first sequence, so "ab" gives 1. Zero marks empty input or a
        // rejected sequence: overlong, surrogate, above U+10FFFF, cut short or with a bad
        // continuation byte.
        EXPECT_EQ(utf8SequenceLength(c.text), c.length);
        // Only accepted sequences are decoded. Re-encoding their code point must give back exactly
        // the same bytes, which holds only for the shortest form.
        if (c.length > 0) {
            EXPECT_EQ(utf8(utf8CodePoint(std::string_view(c.text).substr(0, c.length))),
                      c.text.substr(0, c.length));
        }
    }
}

TEST(Encoding, Windows1252BytesAndCharactersGoBothWays)
{
    // All 256 bytes map to a code point and back to the same byte, including the undefined ones,
    // which map to the control code point of equal value (0x81 gives U+0081).
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(windows1252Byte(windows1252CodePoint(byte)), static_cast<char>(byte)) << b;
    }
    EXPECT_EQ(windows1252CodePoint(0x80), U'\u20AC');
    EXPECT_EQ(windows1252CodePoint(0x9F), U'\u0178');
    EXPECT_EQ(windows1252CodePoint(0x81), U'\u0081');
    EXPECT_EQ(windows1252CodePoint(0xE9), U'\u00E9');
    // Characters outside the code page have no byte, so windows1252Byte returns nullopt.
    EXPECT_EQ(windows1252Byte(U'\u0100'), std::nullopt);
    EXPECT_EQ(windows1252Byte(U'\uFFFD'), std::nullopt);
    const unsigned char open[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    int opens = 0;
    for (int b = 0; b < 256; ++b)
        opens += isWindows1252OpenByte(static_cast<unsigned char>(b));
    // Exactly five bytes are undefined: the count over all bytes is 5, and each listed byte is one
    // of them.
    EXPECT_EQ(opens, 5);
    for (const unsigned char b : open)
        EXPECT_TRUE(isWindows1252OpenByte(b)) << int(b);
}
