#include "text/text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace mosaica;

namespace {

struct CharacterCase
{
    char c;
    bool digit, letter, htmlSpace;
    char lower, upper;
};

} // namespace

TEST(TextCharacters, ClassesAndCaseOfOneByte)
{
    const CharacterCase cases[] = {
        {'0', true, false, false, '0', '0'},
        {'9', true, false, false, '9', '9'},
        {'/', false, false, false, '/', '/'}, // just before '0'
        {':', false, false, false, ':', ':'}, // just after '9'
        {'A', false, true, false, 'a', 'A'},
        {'Z', false, true, false, 'z', 'Z'},
        {'a', false, true, false, 'a', 'A'},
        {'z', false, true, false, 'z', 'Z'},
        {'@', false, false, false, '@', '@'}, // just before 'A'
        {'[', false, false, false, '[', '['}, // just after 'Z'
        {'`', false, false, false, '`', '`'}, // just before 'a'
        {'{', false, false, false, '{', '{'}, // just after 'z'
        {' ', false, false, true, ' ', ' '},
        {'\t', false, false, true, '\t', '\t'},
        {'\n', false, false, true, '\n', '\n'},
        {'\f', false, false, true, '\f', '\f'},
        {'\r', false, false, true, '\r', '\r'},
        {'\v', false, false, false, '\v', '\v'}, // not a space to HTML
        {'\0', false, false, false, '\0', '\0'},
        {'\xC4', false, false, false, '\xC4', '\xC4'}, // Windows-1252 capital A umlaut
        {'\xE4', false, false, false, '\xE4', '\xE4'}, // Windows-1252 small a umlaut
        {'\xA0', false, false, false, '\xA0', '\xA0'}, // no-break space in Windows-1252
    };
    for (const CharacterCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(isDigit(c.c), c.digit);
        EXPECT_EQ(isAsciiLetter(c.c), c.letter);
        EXPECT_EQ(isHtmlSpace(c.c), c.htmlSpace);
        EXPECT_EQ(asciiLower(c.c), c.lower);
        EXPECT_EQ(asciiUpper(c.c), c.upper);
    }
}

TEST(TextCase, WholeTextsChangeOnlyAsciiLetters)
{
    struct Case
    {
        std::string_view text, lower, upper;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Index.HTM", "index.htm", "INDEX.HTM"},
        {"\xC3\x84rger.htm", "\xC3\x84rger.htm", "\xC3\x84RGER.HTM"}, // UTF-8 bytes kept
        {"\xC4\xE4 Mix 09", "\xC4\xE4 mix 09", "\xC4\xE4 MIX 09"}, // Windows-1252 bytes kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asciiLowerCase(c.text), c.lower);
        EXPECT_EQ(asciiUpperCase(c.text), c.upper);
        EXPECT_TRUE(equalsIgnoringAsciiCase(c.text, c.lower));
        EXPECT_TRUE(equalsIgnoringAsciiCase(c.upper, c.text));
    }
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xC4", "\xE4")); // only ASCII letters fold
    EXPECT_FALSE(equalsIgnoringAsciiCase("frame", "frames"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("@", "`")); // 0x40 and 0x60 differ by the case bit
}

TEST(TextDigits, DigitStringsAreNonEmptyAndAsciiOnly)
{
    struct Case
    {
        std::string_view text;
        bool digits;
    };
    const Case cases[] = {
        {"0", true},
        {"0123456789", true},
        {"000000000000000000021", true}, // longer than any integer type
        {"", false},
        {"12a", false},
        {"-1", false},
        {"+1", false},
        {"1.5", false},
        {" 1", false},
        {"1 ", false},
        {"\xD9\xA1", false}, // an Arabic-Indic digit one in UTF-8
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isDigits(c.text), c.digits);
    }
}

TEST(TextLines, CrLfSeparatesLinesAndTheLastHasNoEnd)
{
    struct Case
    {
        std::string_view text;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n", {"one", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"a\nb\rc", {"a\nb\rc"}}, // a lone LF or CR ends no line
        {"a\r\r\nb", {"a\r", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crLfLines(c.text), c.lines);
        std::vector<std::string_view> visited;
        int lastCount = 0;
        forEachCrLfLine(c.text, [&](std::string_view line, bool last) {
            visited.push_back(line);
            lastCount += last ? 1 : 0;
            EXPECT_EQ(last, visited.size() == c.lines.size());
        });
        EXPECT_EQ(visited, c.lines);
        EXPECT_EQ(lastCount, 1);
    }
}

TEST(TextTrim, HtmlSpacesGoFromBothEndsOnly)
{
    struct Case
    {
        std::string_view text, trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\n\f\r", ""},
        {"  a b  ", "a b"},
        {"\r\nyes\t", "yes"},
        {"\vno\v", "\vno\v"}, // the vertical tab is no HTML space
        {"\xA0x\xA0", "\xA0x\xA0"}, // nor is a no-break space byte
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(trimHtmlSpaces(c.text), c.trimmed);
    }
}

TEST(TextHex, DigitValuesInEitherCase)
{
    EXPECT_EQ(hexDigitValue('0'), 0);
    EXPECT_EQ(hexDigitValue('9'), 9);
    EXPECT_EQ(hexDigitValue('a'), 10);
    EXPECT_EQ(hexDigitValue('F'), 15);
    for (const char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\xB2'})
        EXPECT_EQ(hexDigitValue(c), -1) << c;
}

TEST(TextSizes, LimitsInTheLargestWholeUnit)
{
    constexpr std::size_t KB = 1024, MB = KB * 1024;
    const struct
    {
        std::size_t bytes;
        const char *text;
    } cases[] = {
        {16 * MB, "16 MB"}, // the largest page read or copied
        {1024 * MB, "1024 MB"}, // the page reader's memory: megabytes however many
        {512 * MB, "512 MB"}, // the largest list of designs
        {8 * MB, "8 MB"},
        {MB, "1 MB"},
        {64 * KB, "64 KB"},
        {KB, "1 KB"},
        {MB + KB, "1025 KB"},
        {MB - 1, "1048575 bytes"},
        {MB + 1, "1048577 bytes"},
        {1500, "1500 bytes"}, // not a whole kilobyte: no rounding down to "1 KB"
        {1000, "1000 bytes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(byteSizeText(c.bytes), c.text) << c.bytes;
}
