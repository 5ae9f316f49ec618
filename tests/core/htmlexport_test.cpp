/*
 * Tests the frameset HTML export. BuildHtmlDocument fills a Document's htmlText from its frameset
 * skeleton: each "##code" placeholder becomes that frameset's size list from FramesetSizes, and
 * each "!!index" line becomes that cell's FRAME tag from BuildFrameTag. The result is wrapped in a
 * fixed HTML/HEAD/TITLE envelope, with lines joined by CRLF. Worked examples check whole outputs,
 * while edge and damaged cases check rounding, border flags, fixed sizes, odd codes and
 * placeholder parsing. Smaller tests cover attribute quoting, text escaping, and the
 * typedSource/writtenSource round trip of SRC values.
 */
#include "export/htmlexport.h"
#include "export/pagevalues.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/text.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::joinLines;
using mosaica::testing::splitSteps;
using mosaica::testing::startedDocument;
using mosaica::testing::workedExampleOne;
using mosaica::testing::workedExampleTwo;

namespace {

/** The whole document around the given body lines. */
std::string page(std::vector<std::string> body)
{
    // Every generated document has this envelope: an empty TITLE, no BODY, and the body lines
    // between HEAD and the closing HTML.
    std::vector<std::string> lines {"<HTML>", "<HEAD>", "<TITLE></TITLE>", "</HEAD>"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("</HTML>");
    return joinLines(lines);
}

// Builds the FRAME tag of a cell with no properties set; number is the frame number, one above the
// cell index, and SCROLLING=AUTO is followed by two blanks.
std::string plainFrame(int number)
{
    return "<FRAME SRC=xxxxx.htm NAME=Frame" + std::to_string(number)
        + " SCROLLING=AUTO  FRAMEBORDER=YES>";
}

/** The page of two frames side by side under the given frameset line. */
std::string twoFramePage(const std::string &frameset)
{
    return page({frameset, plainFrame(1), plainFrame(2), "</FRAMESET>"});
}

/** The page of worked example 1's layout: frame 1 beside frames 2 over 3, under the given lines. */
std::string nestedPage(const std::string &columns, const std::string &rows)
{
    return page(
        {columns, plainFrame(1), rows, plainFrame(2), plainFrame(3), "</FRAMESET>", "</FRAMESET>"});
}

// Takes the Document by value, so the caller's copy keeps its old htmlText.
std::string generate(Document doc)
{
    BuildHtmlDocument(doc);
    return doc.htmlText;
}

/** Two columns, cell 0 from 0 to `split`, cell 1 from `split` to `whole`. */
Document twoColumns(float split, float whole)
{
    Document doc = mosaica::testing::startedDocument();
    doc.lastCell = 1;
    // The third value is the width and the seventh the code; cell 0 with code "1" is frameset 1's
    // first half, and cell 1 with code "2" is its second half.
    doc.Thecell[0] = {0, 450, split, 4320, White, "", "1", true};
    doc.Thecell[1] = {split, 450, whole - split, 4320, White, "", "2", true};
    // A column mark is the frameset code followed by A for the first half or B for the second; a
    // fixed width counts only on a cell whose mark names its frameset.
    doc.CellAttributes[0][SlotColumnMark] = "1A";
    doc.CellAttributes[1][SlotColumnMark] = "1B";
    // ##1 is replaced by frameset 1's size list, and !!0 and !!1 by the FRAME tags of cells 0 and
    // 1.
    doc.framesetSkeleton = joinLines({"<FRAMESET COLS= ##1>", "!!0", "!!1", "</FRAMESET>"});
    return doc;
}

} // namespace

TEST(BuildHtmlDocument, WorkedExampleOne)
{
    const Document doc = workedExampleOne();
    ASSERT_EQ(doc.framesetSkeleton,
              joinLines({"<FRAMESET COLS= ##1>",
                         "!!0",
                         "<FRAMESET ROWS= ##21>",
                         "!!1",
                         "!!2",
                         "</FRAMESET>",
                         "</FRAMESET>"}));
    // A proportional list is written after a blank, as "50%,*", with " BORDER=5" added while
    // Borders is set; every line ends in CRLF except the last.
    EXPECT_EQ(generate(doc),
              "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
              "<FRAMESET COLS= 50%,* BORDER=5>\r\n"
              "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO  FRAMEBORDER=YES>\r\n"
              "<FRAMESET ROWS= 50%,* BORDER=5>\r\n"
              "<FRAME SRC=xxxxx.htm NAME=Frame2 SCROLLING=AUTO  FRAMEBORDER=YES>\r\n"
              "<FRAME SRC=xxxxx.htm NAME=Frame3 SCROLLING=AUTO  FRAMEBORDER=YES>\r\n"
              "</FRAMESET>\r\n"
              "</FRAMESET>\r\n"
              "</HTML>");
}

TEST(BuildHtmlDocument, WorkedExampleTwo)
{
    // The fixed 290 column is written with no blank and no BORDER, while the proportional rows
    // carry BORDER=0.
    EXPECT_EQ(generate(workedExampleTwo()),
              "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
              "<FRAMESET COLS=290,*>\r\n"
              "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO FRAMEBORDER=YES>\r\n"
              "<FRAMESET ROWS= 75%,* BORDER=0>\r\n"
              "<FRAME SRC=xxxxx.htm NAME=Frame2 SCROLLING=AUTO MARGINHEIGHT= 10 "
              "FRAMEBORDER=YES>\r\n"
              "<FRAME SRC=news.htm NAME=main NORESIZE  SCROLLING=NO  MARGINWIDTH= 8 "
              "FRAMEBORDER=NO>\r\n"
              "</FRAMESET>\r\n"
              "</FRAMESET>\r\n"
              "</HTML>");
}

TEST(BuildHtmlDocument, WorkedExampleTwoWithAFixedHeightOfSeventyTwo)
{
    Document doc = workedExampleTwo();
    doc.CellAttributes[2][SlotFixedHeight] = "72";
    // A fixed height on cell 2, the second half of the rows, gives ROWS=*,72: the fixed size stays
    // on its own side and * takes the other.
    EXPECT_EQ(generate(doc),
              page({"<FRAMESET COLS=290,*>",
                    "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO FRAMEBORDER=YES>",
                    "<FRAMESET ROWS=*,72>",
                    "<FRAME SRC=xxxxx.htm NAME=Frame2 SCROLLING=AUTO MARGINHEIGHT= 10 "
                    "FRAMEBORDER=YES>",
                    "<FRAME SRC=news.htm NAME=main NORESIZE  SCROLLING=NO  MARGINWIDTH= 8 "
                    "FRAMEBORDER=NO>",
                    "</FRAMESET>",
                    "</FRAMESET>"}));
}

TEST(BuildHtmlDocument, EdgeCases)
{
    const std::string f1 = plainFrame(1), f2 = plainFrame(2), f3 = plainFrame(3);
    struct Case
    {
        const char *name;
        std::function<Document()> layout;
        std::string expected;
    } cases[] = {
        {"single cell: the envelope around an empty body",
         [] { return mosaica::testing::startedDocument(); },
         page({""})},
        {"single cell with empty skeleton lines",
         [] {
             Document doc = mosaica::testing::startedDocument();
             // A skeleton of one CRLF gives two empty body lines, so skeleton lines are copied as
             // they are.
             doc.framesetSkeleton = "\r\n";
             return doc;
         },
         page({"", ""})},
        {"empty lines before the outermost frameset are carried over",
         [] {
             Document doc = workedExampleOne();
             doc.framesetSkeleton = "\r\n\r\n" + doc.framesetSkeleton;
             return doc;
         },
         page({"",
               "",
               "<FRAMESET COLS= 50%,* BORDER=5>",
               f1,
               "<FRAMESET ROWS= 50%,* BORDER=5>",
               f2,
               f3,
               "</FRAMESET>",
               "</FRAMESET>"})},
        {"Borders cleared gives BORDER=0 to every proportional frameset",
         [] {
             Document doc = workedExampleOne();
             // Clearing Borders writes BORDER=0 rather than leaving BORDER out; the case with -1
             // shows that any other value counts as set.
             doc.Borderbox = 0;
             return doc;
         },
         nestedPage("<FRAMESET COLS= 50%,* BORDER=0>", "<FRAMESET ROWS= 50%,* BORDER=0>")},
        {"any Borders value but 0 counts as set",
         [] {
             Document doc = twoColumns(2000, 6000);
             doc.Borderbox = -1;
             return doc;
         },
         twoFramePage("<FRAMESET COLS= 33%,* BORDER=5>")},
        {"a fixed frameset has no blank and no BORDER with Borders set",
         [] {
             Document doc = workedExampleOne();
             // A frameset whose list comes from a fixed size is written with no blank after = and
             // no BORDER, while the proportional outer frameset keeps both.
             doc.CellAttributes[1][SlotFixedHeight] = "100";
             return doc;
         },
         nestedPage("<FRAMESET COLS= 50%,* BORDER=5>", "<FRAMESET ROWS=100,*>")},
        {"the lower index gives the size: kept cell first",
         [] {
             Document doc = twoColumns(4357, 8715);
             // With both cells fixed, the lower index, cell 0, gives the size, written on its own
             // half's side.
             doc.CellAttributes[0][SlotFixedWidth] = "100";
             doc.CellAttributes[1][SlotFixedWidth] = "300";
             return doc;
         },
         twoFramePage("<FRAMESET COLS=100,*>")},
        {"the lower index gives the size: a B mark puts *, before it",
         [] {
             Document doc = twoColumns(4357, 8715);
             // The swapped marks make cell 0 the B half, so its 100 is written second, after "*,".
             doc.CellAttributes[0][SlotColumnMark] = "1B";
             doc.CellAttributes[1][SlotColumnMark] = "1A";
             doc.CellAttributes[0][SlotFixedWidth] = "100";
             doc.CellAttributes[1][SlotFixedWidth] = "300";
             return doc;
         },
         twoFramePage("<FRAMESET COLS=*,100>")},
        {"the new cell alone fixes its side",
         [] {
             Document doc = twoColumns(4357, 8715);
             // With only the second cell fixed, its 300 stands second.
             doc.CellAttributes[1][SlotFixedWidth] = "300";
             return doc;
         },
         twoFramePage("<FRAMESET COLS=*,300>")},
        {"a fixed width with an empty column mark fixes nothing",
         [] {
             Document doc = workedExampleOne();
             // Cell 2 has an empty column mark, so its fixed width belongs to no frameset.
             doc.CellAttributes[2][SlotFixedWidth] = "120";
             return doc;
         },
         nestedPage("<FRAMESET COLS= 50%,* BORDER=5>", "<FRAMESET ROWS= 50%,* BORDER=5>")},
        {"a fixed height with an empty row mark fixes nothing",
         [] {
             Document doc = twoColumns(2000, 6000);
             doc.CellAttributes[0][SlotFixedHeight] = "40";
             return doc;
         },
         twoFramePage("<FRAMESET COLS= 33%,* BORDER=5>")},
        {"a fixed size is written as its number",
         [] {
             Document doc = twoColumns(4357, 8715);
             // The fixed size text is read as a number, so the leading zero is dropped.
             doc.CellAttributes[0][SlotFixedWidth] = "0200";
             return doc;
         },
         twoFramePage("<FRAMESET COLS=200,*>")},
        {"2000 of 6000 gives 33",
         [] { return twoColumns(2000, 6000); },
         twoFramePage("<FRAMESET COLS= 33%,* BORDER=5>")},
        {"4000 of 6000 gives 67",
         [] { return twoColumns(4000, 6000); },
         twoFramePage("<FRAMESET COLS= 67%,* BORDER=5>")},
        {"750 of 6000 (12.5) gives 13",
         [] { return twoColumns(750, 6000); },
         twoFramePage("<FRAMESET COLS= 13%,* BORDER=5>")},
        {"a whole extent of 0 gives 0",
         [] { return twoColumns(0, 0); },
         twoFramePage("<FRAMESET COLS= 0%,* BORDER=5>")},
        {"the size pass takes a fixed size of the frameset's own cell",
         [] {
             Document doc = workedExampleOne();
             // Without a row mark, the fixed height still applies as the frameset's own cell's
             // size. Such a size keeps the blank and BORDER=5, unlike a size reached through a
             // mark.
             doc.CellAttributes[1][SlotRowMark] = "";
             doc.CellAttributes[1][SlotFixedHeight] = "90";
             return doc;
         },
         nestedPage("<FRAMESET COLS= 50%,* BORDER=5>", "<FRAMESET ROWS= 90,* BORDER=5>")},
        {"a URL and a name with !! are not taken for placeholders",
         [] {
             Document doc = workedExampleOne();
             // Only a whole skeleton line of !! followed by digits is a placeholder; the same text
             // inside a URL or a name is written as it is.
             doc.CellAttributes[0][SlotUrl] = "!!2";
             doc.CellAttributes[1][SlotName] = "!!0";
             return doc;
         },
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               "<FRAME SRC=!!2 NAME=Frame1 SCROLLING=AUTO  FRAMEBORDER=YES>",
               "<FRAMESET ROWS= 50%,* BORDER=5>",
               "<FRAME SRC=xxxxx.htm NAME=!!0 SCROLLING=AUTO  FRAMEBORDER=YES>",
               f3,
               "</FRAMESET>",
               "</FRAMESET>"})},
        {"placeholders take their FRAME tags in skeleton order",
         [] {
             Document doc = workedExampleOne();
             // Placeholders are filled where they stand in the skeleton, whatever order the cells
             // are in.
             doc.framesetSkeleton = joinLines({"<FRAMESET COLS= ##1>",
                                               "<FRAMESET ROWS= ##21>",
                                               "!!2",
                                               "!!1",
                                               "</FRAMESET>",
                                               "!!0",
                                               "</FRAMESET>"});
             return doc;
         },
         page({"<FRAMESET COLS= 50%,* BORDER=5>",
               "<FRAMESET ROWS= 50%,* BORDER=5>",
               f3,
               f2,
               "</FRAMESET>",
               f1,
               "</FRAMESET>"})},
    };
    // The rounding cases take the first half's share of the whole: 2000/6000 = 33.3 gives 33,
    // 4000/6000 = 66.7 gives 67, 750/6000 = 12.5 rounds up to 13, and a whole of 0 gives 0%.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(generate(c.layout()), c.expected);
    }
}

TEST(BuildHtmlDocument, ChangesOnlyTheGeneratedTexts)
{
    Document doc = workedExampleTwo();
    doc.CellAttributes[2][SlotFixedHeight] = "72";
    // The preset old texts show that both generated fields are overwritten, not appended to.
    doc.htmlText = "old";
    doc.workSkeleton = "old";
    const Document before = doc;
    BuildHtmlDocument(doc);
    // workSkeleton holds the skeleton with each size list filled in and the !! placeholders still
    // in place.
    EXPECT_EQ(doc.workSkeleton,
              joinLines({"<FRAMESET COLS=290,*>",
                         "!!0",
                         "<FRAMESET ROWS=*,72>",
                         "!!1",
                         "!!2",
                         "</FRAMESET>",
                         "</FRAMESET>"}));
    const std::string first = doc.htmlText;
    // With the two generated texts put back, every other field must equal the copy taken before.
    doc.htmlText = before.htmlText;
    doc.workSkeleton = before.workSkeleton;
    EXPECT_EQ(doc, before);
    BuildHtmlDocument(doc);
    EXPECT_EQ(doc.htmlText, first); // generating again gives the same text
}

TEST(BuildHtmlDocument, SixLevelsDeep)
{
    // Uneven halves from the split counters, so every frameset has its own percentage.
    Document doc = mosaica::testing::startedDocument();
    doc.colSplits = 100;
    doc.rowSplits = 200;
    doc = splitSteps(doc,
                     {{0, ColumnSplit},
                      {1, RowSplit},
                      {2, ColumnSplit},
                      {3, RowSplit},
                      {4, ColumnSplit},
                      {5, RowSplit},
                      {6, ColumnSplit}});
    // Seven splits starting from cell 0 leave eight cells, and cell 6's code has seven digits.
    ASSERT_EQ(doc.lastCell, 7);
    ASSERT_EQ(doc.Thecell[6].Tag, "2222221");
    // A URL on the last cell shows that the deepest tag is filled from cell 7's attribute row.
    doc.CellAttributes[7][SlotUrl] = "deep.htm";
    EXPECT_EQ(generate(doc),
              page({"<FRAMESET COLS= 49%,* BORDER=5>",
                    plainFrame(1),
                    "<FRAMESET ROWS= 45%,* BORDER=5>",
                    plainFrame(2),
                    "<FRAMESET COLS= 48%,* BORDER=5>",
                    plainFrame(3),
                    "<FRAMESET ROWS= 41%,* BORDER=5>",
                    plainFrame(4),
                    "<FRAMESET COLS= 46%,* BORDER=5>",
                    plainFrame(5),
                    "<FRAMESET ROWS= 35%,* BORDER=5>",
                    plainFrame(6),
                    "<FRAMESET COLS= 42%,* BORDER=5>",
                    plainFrame(7),
                    "<FRAME SRC=deep.htm NAME=Frame8 SCROLLING=AUTO  FRAMEBORDER=YES>",
                    "</FRAMESET>",
                    "</FRAMESET>",
                    "</FRAMESET>",
                    "</FRAMESET>",
                    "</FRAMESET>",
                    "</FRAMESET>",
                    "</FRAMESET>"}));

    // A fixed width on the deepest split reaches its seven-digit frameset.
    doc.CellAttributes[7][SlotFixedWidth] = "64";
    EXPECT_NE(generate(doc).find("<FRAMESET COLS=*,64>\r\n" + plainFrame(7)), std::string::npos);
}

TEST(BuildHtmlDocument, CodesBeyondBinaryPrecision)
{
    // Twenty-digit codes that differ only in the last digit, beyond where doubles are exact.
    const std::string code(20, '1');
    Document doc = twoColumns(2000, 6000);
    doc.Thecell[0].Tag = code;
    doc.Thecell[1].Tag = code.substr(0, 19) + "2";
    doc.CellAttributes[0][SlotColumnMark] = code + "A";
    doc.CellAttributes[1][SlotColumnMark] = code.substr(0, 19) + "2B";
    doc.framesetSkeleton
        = joinLines({"<FRAMESET COLS= ##" + code + ">", "!!0", "!!1", "</FRAMESET>"});
    // Both halves are still found, giving 2000 of 6000.
    EXPECT_EQ(generate(doc), twoFramePage("<FRAMESET COLS= 33%,* BORDER=5>"));
    doc.CellAttributes[1][SlotFixedWidth] = "50";
    // For the fixed width to count, the mark must be the whole twenty-digit frameset code followed
    // by B; the mark set before named a code ending in 2.
    doc.CellAttributes[1][SlotColumnMark] = code + "B";
    EXPECT_EQ(generate(doc), twoFramePage("<FRAMESET COLS=*,50>"));
}

// Layouts only a damaged spec file brings: each still gives a whole document.
TEST(BuildHtmlDocument, DamagedLayouts)
{
    const std::string f1 = plainFrame(1), f2 = plainFrame(2);
    struct Case
    {
        const char *name;
        std::function<Document()> layout;
        std::string expected;
    } cases[] = {
        {"a half without cells splits evenly",
         [] {
             Document doc = twoColumns(2000, 6000);
             // Code "3" is in neither half of frameset 1, which leaves the second half empty.
             doc.Thecell[1].Tag = "3";
             return doc;
         },
         twoFramePage("<FRAMESET COLS= 50%,* BORDER=5>")},
        {"a frameset no cell belongs to splits evenly",
         [] {
             Document doc = twoColumns(2000, 6000);
             // Frameset 121 has no cells in either half.
             doc.framesetSkeleton
                 = joinLines({"<FRAMESET ROWS= ##121>", "!!0", "!!1", "</FRAMESET>"});
             return doc;
         },
         twoFramePage("<FRAMESET ROWS= 50%,* BORDER=5>")},
        {"a size placeholder without digits",
         [] {
             Document doc = twoColumns(2000, 6000);
             // With no digits, the halves are the codes that start with no number and those headed
             // 1; cell 0 falls in the second half and nothing in the first, so the split is even.
             doc.framesetSkeleton = joinLines({"<FRAMESET COLS= ##>", "!!0", "!!1", "</FRAMESET>"});
             return doc;
         },
         twoFramePage("<FRAMESET COLS= 50%,* BORDER=5>")},
        {"a placeholder above lastCell takes its attribute row",
         [] {
             Document doc = twoColumns(2000, 6000);
             // Attributes are read by the placeholder's index even above lastCell, and the frame
             // is named Frame8, index 7 plus one.
             doc.CellAttributes[7][SlotUrl] = "seven.htm";
             doc.framesetSkeleton
                 = joinLines({"<FRAMESET COLS= ##1>", "!!0", "!!7", "</FRAMESET>"});
             return doc;
         },
         page({"<FRAMESET COLS= 33%,* BORDER=5>",
               f1,
               "<FRAME SRC=seven.htm NAME=Frame8 SCROLLING=AUTO  FRAMEBORDER=YES>",
               "</FRAMESET>"})},
        {"placeholders beyond 50 get a frame without properties",
         [] {
             Document doc = twoColumns(2000, 6000);
             // !!51 lies past the attribute rows and gets the plain frame. The second
             // placeholder's leading zeros are dropped, and its name is the index plus one, even
             // though that number is too large for a 64-bit integer.
             doc.framesetSkeleton = joinLines(
                 {"<FRAMESET COLS= ##1>", "!!51", "!!0099999999999999999999", "</FRAMESET>"});
             return doc;
         },
         page({"<FRAMESET COLS= 33%,* BORDER=5>",
               plainFrame(52),
               "<FRAME SRC=xxxxx.htm NAME=Frame100000000000000000000 SCROLLING=AUTO  "
               "FRAMEBORDER=YES>",
               "</FRAMESET>"})},
        {"lines that only resemble placeholders stay as they are",
         [] {
             Document doc = twoColumns(2000, 6000);
             // A placeholder is !! followed only by digits, so a bare !!, a trailing blank or a
             // letter leave the line as text, while leading zeros as in !!01 still name cell 1.
             doc.framesetSkeleton
                 = joinLines({"<FRAMESET COLS= ##1>", "!!", "!!1 ", "!!x", "!!01", "</FRAMESET>"});
             return doc;
         },
         page({"<FRAMESET COLS= 33%,* BORDER=5>", "!!", "!!1 ", "!!x", f2, "</FRAMESET>"})},
        {"lastCell beyond 50 reads only the cells there are",
         [] {
             Document doc = twoColumns(2000, 6000);
             // The output is the same as with lastCell 1.
             doc.lastCell = 400;
             return doc;
         },
         twoFramePage("<FRAMESET COLS= 33%,* BORDER=5>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(generate(c.layout()), c.expected);
    }
}

TEST(FramesetSizes, OrdersHalvesByCodeText)
{
    // The first half's cells stand in index order 2, 0, 3 but code order 111, 1121, 1122.
    Document doc = mosaica::testing::startedDocument();
    doc.lastCell = 4;
    doc.Thecell[0] = {100, 0, 300, 10, White, "", "1121", true};
    doc.Thecell[1] = {1000, 0, 3000, 10, White, "", "12", true};
    doc.Thecell[2] = {0, 0, 100, 10, White, "", "111", true};
    doc.Thecell[3] = {400, 0, 600, 10, White, "", "1122", true};
    doc.Thecell[4] = {0, 10, 4000, 10, White, "", "2", true};
    // Frameset 11's first half runs from code 111's left edge at 0 to code 1122's end at 1000, of
    // a whole from 0 to 4000 where code 12 ends: 25%.
    EXPECT_EQ(FramesetSizes(doc, "11", 'C'), "25%,*"); // 1000 of 4000
    // For frameset 1 by rows, the first half ends at 10 and code 2 ends at 20.
    EXPECT_EQ(FramesetSizes(doc, "1", 'R'), "50%,*");
    // Leading zeros in the frameset code give the same halves as "11".
    EXPECT_EQ(FramesetSizes(doc, "0011", 'C'), "25%,*");
}

// Halves are found by the codes' leading characters read as a number, and ordered by code text
// (byte values) and then by cell index, also for codes only a hand-edited file holds.
TEST(FramesetSizes, HalvesOfUnusualCodes)
{
    struct Column
    {
        std::string code;
        float left, width;
        std::string fixedWidth;
    };
    struct Case
    {
        const char *name;
        std::vector<Column> cells;
        std::string frameset;
        std::string expected;
    } cases[] = {
        {"equal codes stand in index order",
         {{"11", 0, 100, ""}, {"11", 0, 300, ""}, {"12", 300, 700, ""}},
         "11",
         "30%,*"}, // first half ends with cell 1 at 300
        {"a code with a leading zero is no member of the half it resembles",
         {{"0211", 0, 100, ""}, {"211", 100, 200, ""}, {"22", 300, 700, ""}},
         "21",
         "22%,*"}, // 200 of 900: "02" reads as 2
        {"but has the number of the frameset it heads",
         {{"021", 0, 100, "150"}, {"211", 100, 200, ""}, {"22", 300, 700, ""}},
         "21",
         "150,*"},
        {"a frameset without digits takes the codes that begin with no number",
         {{"", 0, 250, ""}, {"1", 250, 750, ""}},
         "",
         "25%,*"},
        {"the head of a code is never longer than the frameset code",
         {{"9", 0, 250, ""}, {"10", 250, 750, ""}},
         "9",
         "50%,*"}, // 9 + 1 = 10 has two digits: the second half is empty
        {"bytes above 127 sort after the digits",
         {{"12", 0, 200, ""}, {"1\xE9", 200, 300, ""}, {"2", 500, 1000, ""}},
         "1",
         "33%,*"},
    };
    // Each share is the first half's span, from its first cell's left edge to its last cell's end
    // in code order, over the span of both halves. In "bytes above 127", codes 12 and the one with
    // the high byte form frameset 1's first half, and the high byte sorts after 2, so that half
    // ends at 500 of 1500: 33%. In "without digits", code "" ends at 250 of 1000: 25%.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::startedDocument();
        doc.lastCell = static_cast<int>(c.cells.size()) - 1;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            const Column &cell = c.cells[i];
            doc.Thecell[i] = {cell.left, 0, cell.width, 100, White, "", cell.code, true};
            doc.CellAttributes[i][SlotFixedWidth] = cell.fixedWidth;
        }
        EXPECT_EQ(FramesetSizes(doc, c.frameset, 'C'), c.expected);
        // The whole generation finds the same halves as the single call.
        doc.framesetSkeleton = "<FRAMESET COLS= ##" + c.frameset + ">";
        // Generation fills the size placeholder the same way; even a fixed size from the
        // frameset's own cell keeps the blank and BORDER=5 here, as the search text requires.
        BuildHtmlDocument(doc);
        EXPECT_NE(doc.htmlText.find("COLS= " + c.expected + " BORDER=5>"), std::string::npos)
            << doc.htmlText;
    }
}

TEST(FramesetSizes, FixedSizeOfTheCellWithTheFramesetCode)
{
    Document doc = twoColumns(2000, 6000);
    doc.CellAttributes[0][SlotFixedWidth] = "150";
    doc.CellAttributes[0][SlotFixedHeight] = "-4";
    // Cell 0's code is 1, the frameset's own, so its fixed width is used. Its height of -4 is not
    // above 0, so the rows fall back to the share: both cells span the same 4320, giving 100%.
    EXPECT_EQ(FramesetSizes(doc, "1", 'C'), "150,*");
    EXPECT_EQ(FramesetSizes(doc, "1", 'R'), "100%,*"); // only a size above 0 counts
    doc.CellAttributes[0][SlotFixedWidth] = "0";
    // A fixed width of 0 also counts as none, so the share falls back to 2000 of 6000.
    EXPECT_EQ(FramesetSizes(doc, "1", 'C'), "33%,*");
}

TEST(BuildFrameTag, Pieces)
{
    const std::string tail = " SCROLLING=AUTO  FRAMEBORDER=YES>";
    // The cases expect SRC and NAME, then NORESIZE, SCROLLING, the margins and FRAMEBORDER.
    // Scrolling 0, 1 and 2 give AUTO, YES and NO, any other number writes nothing, and text that
    // is no number counts as 0; an unset scrolling leaves two blanks after AUTO, where an explicit
    // 0 leaves one. Margins of 0 or empty are left out, and others are written from their leading
    // digits. NoResize 1 adds NORESIZE, and FrameBorder 1 writes NO.
    struct Case
    {
        const char *name;
        int cell;
        std::vector<std::pair<int, std::string>> slots;
        std::string expected;
    } cases[] = {
        {"no properties", 0, {}, "<FRAME SRC=xxxxx.htm NAME=Frame1" + tail},
        {"cell 9 is Frame10", 9, {}, "<FRAME SRC=xxxxx.htm NAME=Frame10" + tail},
        {"cell 50", 50, {}, "<FRAME SRC=xxxxx.htm NAME=Frame51" + tail},
        {"an index without attributes", 51, {}, "<FRAME SRC=xxxxx.htm NAME=Frame52" + tail},
        {"scrolling never set", 0, {}, "<FRAME SRC=xxxxx.htm NAME=Frame1" + tail},
        {"scrolling 0",
         0,
         {{SlotScrolling, "0"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO FRAMEBORDER=YES>"},
        {"scrolling 1",
         0,
         {{SlotScrolling, "1"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=YES  FRAMEBORDER=YES>"},
        {"scrolling 2",
         0,
         {{SlotScrolling, "2"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=NO  FRAMEBORDER=YES>"},
        {"scrolling 3 writes no piece",
         0,
         {{SlotScrolling, "3"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 FRAMEBORDER=YES>"},
        {"scrolling that is no number counts as 0",
         0,
         {{SlotScrolling, "x"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO FRAMEBORDER=YES>"},
        {"margins 0 and empty",
         0,
         {{SlotMarginWidth, "0"}, {SlotMarginHeight, ""}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1" + tail},
        {"margin 08 is written as 8",
         0,
         {{SlotMarginWidth, "08"}, {SlotMarginHeight, "12"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO  MARGINWIDTH= 8 MARGINHEIGHT= 12 "
         "FRAMEBORDER=YES>"},
        {"margin text begins with its number",
         0,
         {{SlotMarginHeight, "21A"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO  MARGINHEIGHT= 21 FRAMEBORDER=YES>"},
        {"no-resize 0 writes nothing",
         0,
         {{SlotNoResize, "0"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame1" + tail},
        {"no-resize and plain border",
         3,
         {{SlotNoResize, "1"}, {SlotFrameBorder, "1"}},
         "<FRAME SRC=xxxxx.htm NAME=Frame4 NORESIZE  SCROLLING=AUTO  FRAMEBORDER=NO>"},
        {"URL and name with !!",
         0,
         {{SlotUrl, "a!!1.htm"}, {SlotName, "!!2"}},
         "<FRAME SRC=a!!1.htm NAME=!!2" + tail},
        {"URL path and query without specials",
         0,
         {{SlotUrl, "../pages/a.htm?x#top"}},
         "<FRAME SRC=../pages/a.htm?x#top NAME=Frame1" + tail},
        {"URL with a blank",
         0,
         {{SlotUrl, "my page.htm"}},
         "<FRAME SRC=\"my page.htm\" NAME=Frame1" + tail},
        {"name with quotes",
         0,
         {{SlotName, "say \"hi\" 'there'"}},
         "<FRAME SRC=xxxxx.htm NAME=\"say &quot;hi&quot; 'there'\"" + tail},
        {"URL with = and &",
         0,
         {{SlotUrl, "a.htm?x=1&y=2"}},
         "<FRAME SRC=\"a.htm?x=1&amp;y=2\" NAME=Frame1" + tail},
        {"&quot typed as text",
         0,
         {{SlotName, "&quot"}},
         "<FRAME SRC=xxxxx.htm NAME=\"&amp;quot\"" + tail},
        // Characters beyond ASCII in forms that read the same whatever encoding a browser
        // guesses for the page; older single-byte values stay as they are.
        {"UTF-8 source percent-encoded",
         0,
         {{SlotUrl, "\xE9\xA6\x96\xE9\xA0\x81.htm"}},
         "<FRAME SRC=%E9%A6%96%E9%A0%81.htm NAME=Frame1" + tail},
        {"UTF-8 source that needs quotes",
         0,
         {{SlotUrl, "men\xC3\xBC 1.htm?a=%41&b=\xC3\xBC"}},
         "<FRAME SRC=\"men%C3%BC 1.htm?a=%41&amp;b=%C3%BC\" NAME=Frame1" + tail},
        {"UTF-8 name as references",
         0,
         {{SlotName, "men\xC3\xBC"}},
         "<FRAME SRC=xxxxx.htm NAME=\"men&#xFC;\"" + tail},
        {"UTF-8 name with & and \" and a character past U+FFFF",
         0,
         {{SlotName, "\"a\"&\xF0\x9F\x98\x80"}},
         "<FRAME SRC=xxxxx.htm NAME=\"&quot;a&quot;&amp;&#x1F600;\"" + tail},
        {"C1 controls have no reference that keeps them",
         0,
         {{SlotName, "\xC2\x85\xC2\xA0"}},
         "<FRAME SRC=xxxxx.htm NAME=\"\xC2\x85&#xA0;\"" + tail},
        {"Windows-1252 values as they are",
         0,
         {{SlotUrl, "caf\xE9.htm"}, {SlotName, "Men\xFC"}},
         "<FRAME SRC=caf\xE9.htm NAME=Men\xFC" + tail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::startedDocument();
        // Values are quoted when a blank, = or & appears. Inside the quotes, & and " become
        // references, even an & that already begins one, while C1 controls stay as bytes.
        for (const auto &[slot, value] : c.slots)
            doc.CellAttributes[c.cell][slot] = value;
        EXPECT_EQ(BuildFrameTag(doc, c.cell), c.expected);
    }
}

TEST(HtmlAttributeValue, QuotesOnlyWhenNeeded)
{
    // Quotes are added for an empty value and for any whitespace, quote, =, <, > or backtick.
    // Inside them only " and & are escaped, so existing references are escaped again, and bytes
    // above 127 alone need no quotes.
    struct Case
    {
        std::string value;
        std::string written;
    } cases[] = {
        {"news.htm", "news.htm"},
        {"http://example.com/a/b.htm", "http://example.com/a/b.htm"},
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"a\tb", "\"a\tb\""},
        {"a\nb", "\"a\nb\""},
        {"a\fb", "\"a\fb\""},
        {"a\rb", "\"a\rb\""},
        {"a\"b", "\"a&quot;b\""},
        {"a'b", "\"a'b\""},
        {"a=b", "\"a=b\""},
        {"a<b", "\"a<b\""},
        {"a>b", "\"a>b\""},
        {"a`b", "\"a`b\""},
        {"a&b", "\"a&amp;b\""},
        {"&amp;&quot;", "\"&amp;amp;&amp;quot;\""},
        {"caf\xe9.htm", "caf\xe9.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(htmlAttributeValue(c.value), c.written);
    }
}

// A SRC reads back as typed only from exactly the text writtenSource makes, so that an imported
// page writes the same SRC again.
TEST(TypedSource, ReadsBackWhatWrittenSourceWrites)
{
    // Only upper-case %XX runs that decode to UTF-8 beyond ASCII are turned back into bytes. ASCII
    // escapes, lower-case hex, bytes that form no UTF-8 and a cut-short run all stay as written.
    struct Case
    {
        const char *name;
        std::string written;
        std::string typed;
    } cases[] = {
        {"UTF-8", "%E9%A6%96%E9%A0%81.htm", "\xE9\xA6\x96\xE9\xA0\x81.htm"},
        {"beside ASCII escapes", "a%20%C3%BC.htm?q=%41", "a%20\xC3\xBC.htm?q=%41"},
        {"lower-case hex is not written so", "%c3%bc.htm", "%c3%bc.htm"},
        {"no UTF-8 in the bytes", "caf%E9.htm", "caf%E9.htm"},
        {"ASCII escapes only", "a%20b.htm", "a%20b.htm"},
        {"cut short", "a%C3%B", "a%C3%B"},
        {"plain", "news.htm", "news.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typedSource(c.written), c.typed);
        // Writing what was read must give back exactly the written text.
        EXPECT_EQ(writtenSource(typedSource(c.written)), c.written);
    }
    // Text with raw bytes beyond ASCII is not what writtenSource writes, so it reads back
    // unchanged, escapes included.
    EXPECT_EQ(typedSource("\xC3\xBC%C3%BC"), "\xC3\xBC%C3%BC");
}

TEST(HtmlText, WritesCharactersBeyondAsciiAsReferences)
{
    // htmlText escapes < > & and ", writes UTF-8 beyond ASCII as a hex reference, and leaves a
    // byte that forms no UTF-8 as it is.
    EXPECT_EQ(htmlText("<a & \"b\">"), "&lt;a &amp; &quot;b&quot;&gt;");
    EXPECT_EQ(htmlText("men\xC3\xBC"), "men&#xFC;");
    EXPECT_EQ(htmlText("Men\xFC"), "Men\xFC");
}
