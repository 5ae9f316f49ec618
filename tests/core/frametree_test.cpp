/*
 * Checks that a design's frame tree, obtained without writing its page, matches the tree the page
 * reader builds from the HTML the design writes. Each design is written with BuildHtmlDocument and
 * read back with frameTreeOfPage. That tree is compared with frameTreeOfSkeleton, which may
 * decline and give no tree, and with frameTreeOfDesign, which must agree in every case. Designs
 * come from golden spec files, fixed worked examples, a fully split design, seeded random and
 * hostile generators, and deliberately damaged skeletons. Attribute values are also swept through
 * awkward texts and numbers.
 */
#include "export/htmlexport.h"
#include "layout/framelayout.h"
#include "layout/framepage.h"
#include "model/numbers.h"
#include "specfile/specfile.h"
#include "support/randomdesigns.h"
#include "text/encoding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::hostileDesign;
using mosaica::testing::hostileTexts;
using mosaica::testing::randomDesign;

namespace {

/** The tree of the page the design writes, read back by the page reader. */
FrameNode treeOfWrittenPage(Document doc)
{
    // doc is a copy, so writing htmlText here leaves the caller's design as it was.
    BuildHtmlDocument(doc);
    return frameTreeOfPage(doc.htmlText);
}

/** The design's spec file, for a failure's report. */
std::string described(const Document &doc)
{
    return mosaica::testing::oneLine(specFileText(doc));
}

/** 51 cells, each split from the largest, rows and columns in turn. */
Document fullDesign()
{
    Document doc = mosaica::testing::startedDocument();
    mosaica::testing::FakeDesktop desktop;
    // Splits until lastCell reaches MaxCells - 1. The largest cell by area is found with a strict
    // comparison, so ties go to the lowest index. An odd lastCell asks for a row split and an even
    // one for a column split.
    while (doc.lastCell < MaxCells - 1) {
        int largest = 0;
        for (int i = 1; i <= doc.lastCell; ++i)
            if (doc.Thecell[i].Width * doc.Thecell[i].Height
                > doc.Thecell[largest].Width * doc.Thecell[largest].Height)
                largest = i;
        doc.selectedCell = largest;
        SplitCell(doc, desktop, doc.lastCell % 2 ? RowSplit : ColumnSplit);
    }
    return doc;
}

/** Expects the tree built from the skeleton, and the design's tree, to be the page's tree. */
void expectTreeOfPage(const Document &doc)
{
    const FrameNode page = treeOfWrittenPage(doc);
    const std::optional<FrameNode> built = frameTreeOfSkeleton(doc);
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next design.
    ASSERT_TRUE(built.has_value()) << described(doc);
    // The spec file text goes into each failure message, so a failing random design can be
    // rebuilt.
    EXPECT_EQ(*built, page) << described(doc);
    EXPECT_EQ(frameTreeOfDesign(doc), page) << described(doc);
}

/** Every slot of the 51 cells of fullDesign() set from the values in turn, one design per 51. */
void expectEveryValueReadAsThePage(Slot slot, const std::vector<std::string> &values)
{
    Document doc = fullDesign();
    // Each pass sets every cell from the next MaxCells values and wraps to the start at the end.
    // With fewer values than cells, as with the 29 numbers below, one design is written and the
    // values repeat across the cells.
    for (std::size_t at = 0; at < values.size(); at += MaxCells) {
        for (int i = 0; i < MaxCells; ++i)
            doc.CellAttributes[i][slot]
                = values[(at + static_cast<std::size_t>(i)) % values.size()];
        expectTreeOfPage(doc);
    }
}

} // namespace

TEST(FrameTreeOfSkeleton, IsTheTreeOfThePageOfEveryDesign)
{
    // Each golden spec file must read with ReadOutcome::Read before its trees are compared.
    for (const char *golden : {"frames/design.spc",
                               "dragged/design.spc",
                               "example/design.spc",
                               "accept/8-bit-values.spc",
                               "accept/frames-blank-cell-lines.spc",
                               "accept/frames-lf-only.spc",
                               "accept/frames-no-final-line-end.spc",
                               "accept/frames-text-after-fields.spc",
                               "accept/truth-words.spc",
                               "accept/utf-8-values.spc"}) {
        SCOPED_TRACE(golden);
        Document doc;
        ASSERT_EQ(ReadSpecFile(doc, std::string(MOSAICA_TEST_DATA "/spec/") + golden),
                  ReadOutcome::Read);
        expectTreeOfPage(doc);
    }
    expectTreeOfPage(mosaica::testing::startedDocument());
    expectTreeOfPage(mosaica::testing::workedExampleOne());
    expectTreeOfPage(mosaica::testing::workedExampleTwo());
    expectTreeOfPage(fullDesign());

    // A fixed seed keeps the designs the same on every run. Both loops draw from this one
    // generator, so the hostile designs follow from the 300 random ones drawn first.
    std::mt19937 rng(20261214);
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE("random design " + std::to_string(n));
        expectTreeOfPage(randomDesign(rng));
    }
    for (int n = 0; n < 1000; ++n) {
        SCOPED_TRACE("hostile design " + std::to_string(n));
        expectTreeOfPage(hostileDesign(rng));
    }
}

// Each value alone, padded, doubled and beside the others; every byte; characters at the edges
// of each class the parser treats apart (controls, noncharacters, the stray bytes' characters).
TEST(FrameTreeOfSkeleton, ReadsEveryValueAsThePageReaderDoes)
{
    // Every hostile text is tried alone, padded with blanks, doubled and followed by each hostile
    // text, so the list grows with the square of their count.
    std::vector<std::string> texts;
    for (const std::string &t : hostileTexts()) {
        texts.push_back(t);
        texts.push_back(" " + t + " ");
        texts.push_back(t + t);
        for (const std::string &u : hostileTexts())
            texts.push_back(t + u);
    }
    // Each byte is tried alone, and between a letter and a two-byte UTF-8 sequence, so stray bytes
    // meet both ASCII and valid multibyte text.
    for (int byte = 0; byte < 256; ++byte) {
        texts.emplace_back(1, static_cast<char>(byte));
        texts.push_back("a" + std::string(1, static_cast<char>(byte)) + "\xC3\xA9");
    }
    for (const char32_t c :
         {0x7EU,     0x7FU,     0x9FU,     0xA0U,     0xFDCFU,   0xFDD0U,   0xFDEFU,
          0xFDF0U,   0xFFFDU,   0xFFFEU,   0xFFFFU,   0x1FFFEU,  0x10FDFFU, 0x10FE00U,
          0x10FE7FU, 0x10FE80U, 0x10FEE9U, 0x10FEFFU, 0x10FF00U, 0x10FFFDU, 0x10FFFFU}) {
        // Each character is tried alone, before a lone byte 0xE9 and before the UTF-8 form of
        // U+00E9, so it is read next to both invalid and valid text.
        const std::string character = utf8(c);
        texts.push_back(character);
        texts.push_back("x" + character + "\xE9");
        texts.push_back("x" + character + "\xC3\xA9");
    }
    // A stride of 0x1FF3 samples the code space from 0x80 up. Values in the surrogate range are
    // not characters, so they are replaced by one fixed three-byte sequence.
    for (char32_t c = 0x80; c < 0x110000; c += 0x1FF3)
        texts.push_back(c >= 0xD800 && c <= 0xDFFF ? std::string("\xED\xA0\x80") : utf8(c));
    for (const Slot slot : {SlotUrl, SlotName}) {
        SCOPED_TRACE(slot == SlotUrl ? "SRC" : "NAME");
        expectEveryValueReadAsThePage(slot, texts);
    }

    // Numbers at the edges of reading: empty, signs, leading zeros and blanks, fractions,
    // exponents, units, hex, and values on both sides of the 32-bit int limits.
    const std::vector<std::string> numbers {
        "",           "0",           "00",          "1",   "2",   "3",           "-1",
        "5",          "12.5",        " 7",          "+4",  "abc", "99999999999", "2147483647",
        "2147483648", "-2147483648", "-2147483649", "1e3", ".5",  "0.0",         "7px",
        "-0",         "01",          " 2",          "2.5", "1.0", "\t3",         "0x10",
        "-.5"};
    for (const Slot slot : {SlotMarginWidth,
                            SlotMarginHeight,
                            SlotNoResize,
                            SlotScrolling,
                            SlotFrameBorder,
                            SlotFixedWidth,
                            SlotFixedHeight}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        expectEveryValueReadAsThePage(slot, numbers);
    }
}

// Lines no split writes come only from a damaged spec file: the page they give is read as it is.
TEST(FrameTreeOfDesign, DamagedSkeletonsGiveTheTreeOfTheirPage)
{
    // deep and crowded go 20 levels, and one frame, past the reader's limits, so
    // frameTreeOfSkeleton must decline. nested and full sit exactly at the limits and must still
    // be built.
    std::string deep;
    for (int level = 0; level < MaxFramesetNesting + 20; ++level)
        deep += "<FRAMESET ROWS= ##1>\r\n!!0\r\n";
    for (int level = 0; level < MaxFramesetNesting + 20; ++level)
        deep += "</FRAMESET>\r\n";
    std::string crowded = "<FRAMESET COLS= ##1>";
    for (int frame = 0; frame <= MaxFramesetElements; ++frame)
        crowded += "\r\n!!1";
    crowded += "\r\n</FRAMESET>";
    // As deep and as crowded as the reader goes: far more nodes than one block of storage holds.
    std::string nested;
    for (int level = 0; level < MaxFramesetNesting; ++level)
        nested += "<FRAMESET ROWS= ##1>\r\n!!0\r\n";
    for (int level = 0; level < MaxFramesetNesting; ++level)
        nested += "</FRAMESET>\r\n";
    std::string full = "<FRAMESET COLS= ##1>";
    for (int frame = 0; frame < MaxFramesetElements; ++frame)
        full += "\r\n!!1";
    full += "\r\n</FRAMESET>";

    struct Case
    {
        const char *name;
        std::string skeleton;
        bool built; // the tree comes from the skeleton, not from reading the page
    };
    const std::string two = "<FRAMESET COLS= ##1>\r\n!!0\r\n!!1\r\n</FRAMESET>";
    // Blank lines, frame lines that name no cell and a code without digits still let the skeleton
    // be built. An unclosed frameset, stray text, blanks on a line, LF endings, a comment, a
    // quoted size, a BORDER or a real FRAME tag make it decline.
    const Case cases[] = {
        {"as split", two, true},
        {"blank lines around and inside",
         "\r\n\r\n<FRAMESET COLS= ##1>\r\n\r\n!!0\r\n!!1\r\n\r\n</FRAMESET>\r\n\r\n",
         true},
        {"a frameset without frames", "<FRAMESET COLS= ##1>\r\n</FRAMESET>", true},
        {"three frames", "<FRAMESET COLS= ##1>\r\n!!0\r\n!!1\r\n!!0\r\n</FRAMESET>", true},
        {"placeholders that name no cell",
         "<FRAMESET COLS= ##1>\r\n!!007\r\n!!50\r\n!!99\r\n!!123456789012\r\n</FRAMESET>",
         true},
        {"a code without digits", "<FRAMESET ROWS= ##>\r\n!!0\r\n!!1\r\n</FRAMESET>", true},
        {"an unclosed frameset", "<FRAMESET COLS= ##1>\r\n!!0\r\n!!1", false},
        {"a frame before the frameset", "!!0\r\n" + two, false},
        {"a closing tag first", "</FRAMESET>\r\n" + two, false},
        {"a second frameset", two + "\r\n" + two, false},
        {"text after", two + "\r\ntext", false},
        {"blanks on a line", "  \r\n" + two, false},
        {"a paragraph first", "<P>\r\n" + two, false},
        {"a comment inside",
         "<FRAMESET COLS= ##1>\r\n<!-- x -->\r\n!!0\r\n!!1\r\n</FRAMESET>",
         false},
        {"a quoted size", "<FRAMESET ROWS=\"50%,*\">\r\n!!0\r\n!!1\r\n</FRAMESET>", false},
        {"a border of its own",
         "<FRAMESET COLS= ##1 BORDER=2>\r\n!!0\r\n!!1\r\n</FRAMESET>",
         false},
        {"a FRAME tag", "<FRAMESET COLS= ##1>\r\n<FRAME SRC=x.htm>\r\n!!1\r\n</FRAMESET>", false},
        {"a lone placeholder mark", "<FRAMESET COLS= ##1>\r\n!!\r\n!!1\r\n</FRAMESET>", false},
        {"LF line ends", "<FRAMESET COLS= ##1>\n!!0\n!!1\n</FRAMESET>", false},
        {"framesets nested as deep as the reader goes", nested, true},
        {"framesets nested deeper than the reader goes", deep, false},
        {"as many frames as the reader takes", full, true},
        {"more frames than the reader takes", crowded, false},
    };
    // frameTreeOfDesign must match the page for every skeleton. The built flag says only whether
    // frameTreeOfSkeleton answers, and when it does, its tree must match as well.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each skeleton replaces that of the same worked example, so only the skeleton differs
        // between cases.
        Document doc = mosaica::testing::workedExampleOne();
        doc.framesetSkeleton = c.skeleton;
        const FrameNode page = treeOfWrittenPage(doc);
        EXPECT_EQ(frameTreeOfDesign(doc), page);
        const std::optional<FrameNode> built = frameTreeOfSkeleton(doc);
        EXPECT_EQ(built.has_value(), c.built);
        if (built) {
            EXPECT_EQ(*built, page);
        }
    }

    // A second fixed seed gives 1000 hostile designs with damaged skeletons. The skeleton may
    // decline, but whenever it answers, it must agree with the page.
    std::mt19937 rng(1214);
    for (int n = 0; n < 1000; ++n) {
        SCOPED_TRACE("damaged design " + std::to_string(n));
        Document doc = hostileDesign(rng);
        mosaica::testing::damageSkeleton(doc, rng);
        const FrameNode page = treeOfWrittenPage(doc);
        EXPECT_EQ(frameTreeOfDesign(doc), page) << described(doc);
        if (const std::optional<FrameNode> built = frameTreeOfSkeleton(doc)) {
            EXPECT_EQ(*built, page) << described(doc);
        }
    }
}
