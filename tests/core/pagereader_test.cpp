#include "import/missingframeset.h"
#include "import/pagereader.h"
#include "layout/framepage.h"
#include "support/hostilepages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using namespace mosaica::testing;

namespace {

const char *const Pages[] = {
    "",
    "<p>No frames",
    "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n\r\n<FRAMESET ROWS=\"50%,*\" BORDER=5>\r\n"
    "<FRAME SRC=\"a.htm\" NAME=\"top\" SCROLLING=auto  NORESIZE>\r\n<FRAME>\r\n</FRAMESET>",
    "<title> Old 1 2 </title><meta charset=utf-8><link rel=x><frameset cols=\"100,*\" "
    "frameborder=no><frame src='a b.htm' title=\"x y\"><frameset rows=\"*,*\"><frame><frame>"
    "</frameset></frameset><noframes>Get a browser</noframes>",
    "<frameset rows=\"*,*\"><frame name=\"\xE6\x97\xA5 \xC3\xA9\" id=1 class=2 lang=3>"
    "<frame src=\"0 1 2\"></frameset>",
    "Welcome<frameset rows=\"*,*\"><frame><frame></frameset>",
};

TEST(PageReader, ReadsEveryPageAsTheParserDoes)
{
    for (const char *page : Pages) {
        SCOPED_TRACE(page);
        const FramesetPage parsed = parseFramesetPage(page, findMissingFrameset);
        EXPECT_EQ(framesetPageFromBytes(framesetPageBytes(parsed)), parsed);
        const PageReading reading = readFramesetPage(page);
        EXPECT_EQ(reading.refusal, "");
        EXPECT_EQ(reading.page, parsed);
    }
}

TEST(PageReader, RefusesADamagedAnswer)
{
    const std::string answer = framesetPageBytes(parseFramesetPage(Pages[3], findMissingFrameset));
    // Every answer cut short, and the answer with one byte more.
    for (std::size_t size = 0; size < answer.size(); ++size)
        EXPECT_EQ(framesetPageFromBytes(answer.substr(0, size)), std::nullopt) << size;
    EXPECT_EQ(framesetPageFromBytes(answer + "0 "), std::nullopt);
    const std::string start = "MOSAICA-PAGE 1\n";
    const char *const damaged[] = {
        "MOSAICA-PAGE 2\n0 0 0 0 0 0 0 0 ",
        "0 0 0 0 0 0 0 ",
        "1 2 0 0 0 0 0 0 0 0 0 ", // a flag that is no flag
        "0 0 99999999999999999999 0 0 0 0 ", // a number too long
        "0 0 1000 x 0 0 0 0 ", // a text longer than the answer
        "1 0 0 1000000 0 0 ", // more attributes than bytes left
        "0 0 -1 0 0 0 0 ",
    };
    for (const char *bytes : damaged) {
        const std::string text = std::string(bytes).starts_with("MOSAICA") ? bytes : start + bytes;
        EXPECT_EQ(framesetPageFromBytes(text), std::nullopt) << text;
    }
    std::string deep = start;
    for (int i = 0; i <= MaxFramesetNesting + 2; ++i)
        deep += "1 0 0 1 ";
    EXPECT_EQ(framesetPageFromBytes(deep), std::nullopt);
}

TEST(PageReader, LimitsTravelAsArguments)
{
    const ReaderLimits limits {3, 1234567, 65536, 9};
    const auto back = readerLimitsOf(readerArguments(limits));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cpuSeconds, 3);
    EXPECT_EQ(back->memoryBytes, 1234567u);
    EXPECT_EQ(back->stackBytes, 65536u);
    const std::vector<std::vector<std::string>> wrong {
        {}, {"1", "2"}, {"1", "2", "3", "4"}, {"1", "x", "3"}, {"1", "", "3"}, {"-1", "2", "3"}};
    for (const auto &arguments : wrong)
        EXPECT_EQ(readerLimitsOf(arguments), std::nullopt);
}

// Each page that once crashed, hung or ate gigabytes is read or refused, naming the limit; the
// limits are set low here so that each page reaches its limit quickly.
TEST(PageReader, HostilePagesAreReadOrRefusedWithinTheLimits)
{
    ReaderLimits small;
    small.cpuSeconds = 1;
    small.memoryBytes = std::size_t {256} * 1024 * 1024;
    // Pages that must be read get the usual processor time: a sanitizer build is many times
    // slower, and a page read in time there must not count as refused.
    ReaderLimits roomy = small;
    roomy.cpuSeconds = ReaderLimits {}.cpuSeconds;
    struct Case
    {
        const char *name;
        std::string page;
        ReaderLimits limits;
        std::string refusal; ///< empty: read
    };
    ReaderLimits littleMemory;
    littleMemory.memoryBytes = std::size_t {64} * 1024 * 1024;
    ReaderLimits tinyStack = small;
    tinyStack.stackBytes = 64 * 1024;
    std::string nestedFramesets = repeated("<frameset cols=\"*,*\"><frame>", MaxFramesetNesting);
    const Case cases[] = {
        // Freeing this tree by recursion overflowed the stack; the reader never frees it.
        {"nested objects", nestedObjects(300000), roomy, ""},
        // Markup that a count of tags once skipped, though the parser reads what follows.
        {"after skipped markup",
         nestedObjects(300000, "<p title=\"<title>\"><?x <!-- ?><noscript><!-->"),
         roomy,
         ""},
        {"nested divs",
         nestedDivs(120000),
         small,
         "The page is too complex to read safely: reading it takes more than 1 second of "
         "processor time."},
        {"attributes",
         frameWithAttributes(100000),
         small,
         "The page is too complex to read safely: reading it takes more than 1 second of "
         "processor time."},
        {"formatting",
         reconstructedFormatting(2400),
         littleMemory,
         "The page is too complex to read safely: reading it takes more than 64 MB of memory."},
        {"stack, shallow", repeated("<frameset cols=\"*,*\"><frame>", 5), tinyStack, ""},
        {"stack",
         nestedFramesets,
         tinyStack,
         "The page is too complex to read safely: the HTML parser failed on it (Segmentation "
         "fault) within its 64 KB of stack."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PageReading reading = readFramesetPage(c.page, c.limits);
        EXPECT_EQ(reading.refusal, c.refusal);
        EXPECT_EQ(reading.page.has_value(), c.refusal.empty());
    }
}

TEST(PageReader, LongShallowPagesAreRead)
{
    const PageReading reading = readFramesetPage(longShallowPage(100000));
    ASSERT_TRUE(reading.page && reading.page->frameset);
    EXPECT_EQ(reading.page->frameset->children.size(), 2u);
    EXPECT_TRUE(reading.page->noframes);
}

TEST(PageReader, BoundsTheFramesetTree)
{
    // The outermost frameset lies at depth 0.
    const std::string level = "<frameset cols=\"*,*\"><frame>";
    const PageReading nested = readFramesetPage(repeated(level, MaxFramesetNesting + 2));
    ASSERT_TRUE(nested.page);
    EXPECT_TRUE(nested.page->tooDeep);
    EXPECT_FALSE(readFramesetPage(repeated(level, MaxFramesetNesting + 1)).page->tooDeep);

    const PageReading many = readFramesetPage(manyFrames(MaxFramesetElements + 1));
    ASSERT_TRUE(many.page);
    EXPECT_TRUE(many.page->tooManyElements);
    EXPECT_EQ(many.page->frameset->children.size(), std::size_t {MaxFramesetElements});
    EXPECT_FALSE(readFramesetPage(manyFrames(MaxFramesetElements)).page->tooManyElements);
}

} // namespace
