/*
 * Tests the spec file format. specFileText writes a Document as CRLF lines: a frameset skeleton, a
 * "***" separator, one cell line per cell, a blank line and a second "***", 51 attribute lines and
 * a Borders line. readSpecText and ReadSpecFile read text back into a reset document and report
 * Read, Invalid or LineGuard, while specNumberText and readSpecNumber convert single numbers.
 * Round-trip tests compare storedDesign and Borderbox of what is read with what was written and
 * require identical bytes when the read document is saved again. Reader tests build small files
 * from SpecParts and run them through runReadCases, which checks that at least one cell exists and
 * every cell is visible whatever the outcome, and that an invalid file keeps what was read before
 * the fault.
 */
#include "model/document.h"
#include "model/mouse.h"
#include "model/propertiescontrols.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::splitSteps;

namespace {

// Reads a file below the test data's spec folder as raw bytes; a missing file fails the test with
// its name and yields an empty string.
std::string dataFile(const std::string &name)
{
    std::ifstream in(std::string(MOSAICA_TEST_DATA) + "/spec/" + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string crlfLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines)
        text += line + "\r\n";
    return text;
}

int lineCount(const std::string &text)
{
    int n = 0;
    // Counts CR LF pairs, searching on from two past each one; "a\r\nb\r\n" gives 2, and text
    // without a final CR LF counts one line fewer.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

// What a spec file stores, compared as a whole.
void expectSameDesign(const Document &read, const Document &written)
{
    EXPECT_EQ(storedDesign(read), storedDesign(written));
    EXPECT_EQ(read.Borderbox, written.Borderbox);
    // A read document must show every cell from 0 to lastCell.
    for (int i = 0; i <= read.lastCell; ++i)
        EXPECT_TRUE(read.Thecell[i].Visible) << "cell " << i;
}

// A freshly reset document, as Open reads into.
Document resetDocument()
{
    Document doc = mosaica::testing::startedDocument();
    ResetLayout(doc);
    return doc;
}

Document readBack(const std::string &text, ReadOutcome expected = ReadOutcome::Read)
{
    Document doc = resetDocument();
    // A wrong outcome fails the test, but the document is still returned for further checks.
    EXPECT_EQ(readSpecText(doc, text), expected);
    return doc;
}

TEST(SpecFileText, ExampleOfTheFormatLetterForLetter)
{
    // A 640 x 480 screen at 15 twips per pixel: the window is 9600 x (7200 - 300) twips.
    Document doc;
    startUp(doc, 9600, 6900, 15, 15);
    // One column split gives two cells.
    doc = splitSteps(doc, {{0, ColumnSplit}});

    FakeDesktop desktop;
    PropertiesControls form;
    // Selects cell 0 so the properties form edits it; the URL is typed into the form and saved
    // into the document as a user would.
    doc.selectedCell = 0;
    createPropertiesControls(doc, desktop, form);
    fillPropertiesControls(doc, desktop, form);
    form.Entrybox[UrlBox] = "menu.htm";
    savePropertiesControls(doc, form);

    const std::string expected = dataFile("example/design.spc");
    EXPECT_EQ(specFileText(doc), expected);
    // 61 lines: the two separators, the blank line, 2 cell lines, 51 attribute lines and the
    // Borders line make 57, leaving 4 for the skeleton.
    EXPECT_EQ(lineCount(expected), 61);
    expectSameDesign(readBack(expected), doc);
}

TEST(SpecFileText, UnsplitLayoutIn57Lines)
{
    const Document doc = mosaica::testing::startedDocument();
    const std::string text = specFileText(doc);
    // The unsplit skeleton is empty and so is one blank line; the cell line holds left, top,
    // width, height and tag, then the marker's three numbers and its visibility, each field ended
    // by ";".
    std::vector<std::string> lines {"", "***", "0;450;8715;4320;0;5460;690;2805;False;", "", "***"};
    // One attribute line per possible cell, each with 11 empty fields ended by ";".
    lines.insert(lines.end(), 51, ";;;;;;;;;;;");
    lines.push_back("1");
    EXPECT_EQ(text, crlfLines(lines));
    EXPECT_EQ(lineCount(text), 57);

    const Document read = readBack(text);
    // An empty skeleton line reads back as an empty skeleton.
    EXPECT_EQ(read.framesetSkeleton, "");
    expectSameDesign(read, doc);
}

TEST(SpecFileText, GoldenLayoutsMadeBySplitsDragsAndProperties)
{
    EXPECT_EQ(specFileText(mosaica::testing::workedExampleOne()), dataFile("frames/design.spc"));
    EXPECT_EQ(specFileText(mosaica::testing::workedExampleTwo()), dataFile("dragged/design.spc"));
}

// Save, open and save again must give the very same bytes.
TEST(SpecFileText, SaveOpenSaveGivesIdenticalBytes)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &)> make;
    };
    const Case cases[] = {
        {"unsplit",
         [](Document &) {
         }},
        {"after a reset",
         [](Document &doc) {
             ResetLayout(doc);
         }},
        {"many splits",
         [](Document &doc) {
             for (int i = 0; i < 12; ++i)
                 doc = splitSteps(doc, {{i / 2, i % 3 == 0 ? RowSplit : ColumnSplit}});
         }},
        {"fifty-one cells",
         [](Document &doc) {
             // Splits the cell of largest area each time until lastCell reaches MaxCells - 1,
             // filling every cell line and attribute line.
             for (int n = 0; n < MaxCells - 1; ++n) {
                 int largest = 0;
                 for (int i = 1; i <= doc.lastCell; ++i) {
                     const Cell &c = doc.Thecell[i], &l = doc.Thecell[largest];
                     if (c.Width * c.Height > l.Width * l.Height)
                         largest = i;
                 }
                 doc = splitSteps(doc, {{largest, n % 2 ? RowSplit : ColumnSplit}});
             }
             EXPECT_EQ(doc.lastCell, MaxCells - 1);
         }},
        {"split and undone",
         [](Document &doc) {
             doc = splitSteps(doc, {{0, ColumnSplit}, {1, RowSplit}});
             // Undo must leave a document that still writes and reads back stably.
             UndoLastSplit(doc);
         }},
        {"hand-moved borders",
         [](Document &doc) {
             doc = splitSteps(doc, {{0, ColumnSplit}, {1, RowSplit}});
             // Halves, quarters, a negative top and a seven-digit height must survive writing and
             // reading exactly.
             doc.Thecell[0].Width = 2999.5f;
             doc.Thecell[1].Left = 2999.5f;
             doc.Thecell[1].Width = 5715.5f;
             doc.Thecell[1].Height = 0.25f;
             doc.Thecell[2].Top = -12.75f;
             doc.Thecell[2].Height = 1234567;
             for (int i : {0, 1, 2})
                 placeMarker(doc, i);
         }},
        {"borders dragged with the mouse",
         [](Document &doc) {
             doc = splitSteps(doc, {{0, ColumnSplit}, {1, RowSplit}});
             FakeDesktop desktop;
             // Moves to the start point with no button, presses, drags to the end point and
             // releases.
             const auto drag = [&](int i, float x0, float y0, float x1, float y1) {
                 cellMouseMove(doc, desktop, i, 0, x0, y0);
                 cellMouseDown(doc, desktop, i, LeftButton);
                 cellMouseMove(doc, desktop, i, LeftButton, x1, y1);
                 cellMouseUp(doc, desktop, i, LeftButton);
             };
             drag(1, 100, 2120, 100, 3240); // the bottom border of cell 1
             drag(0, 4320, 100, 3000, 100); // the right border of cell 0
             EXPECT_EQ(doc.Thecell[1].Height, 3240);
             EXPECT_EQ(doc.Thecell[0].Width, 3000);
             EXPECT_EQ(doc.Thecell[2].Left, 3000);
         }},
        {"properties and Borders",
         [](Document &doc) {
             doc = splitSteps(doc, {{0, RowSplit}});
             // The URL holds a space and query characters, and "  spaced  " keeps its blanks, so
             // values are stored untrimmed.
             doc.CellAttributes[0] = {"http://example.org/a b.htm?x=1&y=2",
                                      "  spaced  ",
                                      "8",
                                      "10",
                                      "290",
                                      "72",
                                      "1A",
                                      "",
                                      "1",
                                      "2",
                                      "1"};
             doc.CellAttributes[1][SlotUrl] = "caf\xE9.htm"; // an 8-bit byte passes unchanged
             doc.CellAttributes[1][SlotName] = "tab\there";
             // Slot 50 is the last of the 51 attribute lines.
             doc.CellAttributes[50][SlotUrl] = "last.htm";
             doc.Thescroll[1].Visible = false;
             // Borderbox 0 checks that the Borders line also stores 0.
             doc.Borderbox = 0;
         }},
        {"skeleton with empty lines before the frameset",
         [](Document &doc) {
             doc = splitSteps(doc, {{0, ColumnSplit}});
             // Blank and whitespace-only lines ahead of the frameset must survive reading.
             doc.framesetSkeleton = "\r\n   \r\n" + doc.framesetSkeleton;
         }},
        {"skeleton of empty lines only",
         [](Document &doc) {
             // A skeleton of nothing but a line end must also write back identically.
             doc.framesetSkeleton = "\r\n";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = mosaica::testing::startedDocument();
        c.make(doc);
        const std::string first = specFileText(doc);
        const Document read = readBack(first);
        expectSameDesign(read, doc);
        // Saving the read document must give the very same bytes as the first save.
        EXPECT_EQ(specFileText(read), first);
    }
}

TEST(SpecNumberText, PlainDecimalWithSevenSignificantDigits)
{
    struct Case
    {
        float value;
        const char *text;
    };
    // Seven significant digits, rounded with ties to even: 12345678 becomes 12345680 and 16777215
    // becomes 16777220; -0 prints as "0", and no exponent is ever used, even for the largest
    // float.
    const Case cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {4740, "4740"},
        {-255, "-255"},
        {0.5f, "0.5"},
        {-0.5f, "-0.5"},
        {2999.5f, "2999.5"},
        {0.1f, "0.1"},
        {1234567, "1234567"},
        {12345678, "12345680"},
        {16777215, "16777220"},
        {10000005, "10000000"}, // a tie goes to the even digit
        {10000015, "10000020"},
        {0.0000001f, "0.0000001"},
        {123456.7f, "123456.7"},
        {1e10f, "10000000000"},
        {std::numeric_limits<float>::max(), "340282300000000000000000000000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(specNumberText(c.value), c.text);
    }
}

TEST(ReadSpecNumber, AcceptsOnlyPlainDecimals)
{
    struct Case
    {
        const char *field;
        std::optional<float> value;
    };
    // Blanks around the number, a leading "+", leading zeros and a fraction without a leading
    // digit are accepted; a trailing dot, exponents, grouping, hex, inner blanks, a tab, letters
    // and "inf" are refused.
    const Case cases[] = {
        {"450", 450.0f},
        {"  450  ", 450.0f},
        {"+5", 5.0f},
        {"-3.25", -3.25f},
        {".5", 0.5f},
        {"08", 8.0f},
        {"16777217", 16777216.0f}, // rounded once to the nearest float
        {"0.00000000000000000000000000000000000000000000000001", 0.0f},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"5.", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"8,715", std::nullopt},
        {"0x10", std::nullopt},
        {"- 3", std::nullopt},
        {"1 2", std::nullopt},
        {"\t5", std::nullopt},
        {"21A", std::nullopt},
        {"inf", std::nullopt},
        {"1000000000000000000000000000000000000000", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\"");
        EXPECT_EQ(readSpecNumber(c.field), c.value);
    }
}

// Small files for the reader: a file is its skeleton, cell and attribute sections and the rest.
struct SpecParts
{
    // The defaults make a valid one-cell file whose cell line and empty attributes read as Read.
    std::vector<std::string> skeleton {""};
    std::vector<std::string> cells {"0;450;8715;4320;0;8460;450;4320;False;"};
    std::vector<std::string> attributes = std::vector<std::string>(51, ";;;;;;;;;;;");
    std::vector<std::string> tail {"1"};

    // lineEnd lets a test write LF or no line ends at all; the blank line after the cells and both
    // "***" lines always use it too.
    std::string text(const char *lineEnd = "\r\n") const
    {
        std::string result;
        const auto add = [&](const std::vector<std::string> &lines) {
            for (const auto &line : lines)
                result += line + lineEnd;
        };
        add(skeleton);
        result += std::string("***") + lineEnd;
        add(cells);
        result += lineEnd;
        result += std::string("***") + lineEnd;
        add(attributes);
        add(tail);
        return result;
    }
};

SpecParts twoCells()
{
    SpecParts parts;
    // Two cells side by side with a four-line skeleton and a URL, name and column mark for each.
    parts.skeleton = {"<FRAMESET COLS= ##1>", "!!0", "!!1", "</FRAMESET>"};
    parts.cells
        = {"0;450;4357;4320;1;4102;450;4320;True;", "4357;450;4358;4320;2;8460;450;4320;True;"};
    parts.attributes[0] = "a.htm;A;;;;;1A;;;;;";
    parts.attributes[1] = "b.htm;B;;;;;1B;;;;;";
    return parts;
}

struct ReadCase
{
    const char *name;
    std::string text;
    ReadOutcome outcome;
    // Runs on the document as read, whatever the outcome.
    std::function<void(const Document &)> check;
};

void runReadCases(const std::vector<ReadCase> &cases)
{
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Document doc = readBack(c.text, c.outcome);
        EXPECT_GE(doc.lastCell, 0);
        for (int i = 0; i <= doc.lastCell; ++i)
            EXPECT_TRUE(doc.Thecell[i].Visible) << "cell " << i;
        c.check(doc);
    }
}

TEST(ReadSpecText, AcceptsWhatTheFormatAllows)
{
    const SpecParts reference = twoCells();
    std::vector<ReadCase> cases;

    cases.push_back({"two cells", reference.text(), ReadOutcome::Read, [](const Document &doc) {
                         // The skeleton lines are joined by CR LF with none after the last, the
                         // tag stays text, unset attribute slots stay empty, and selection and
                         // undo are left as reset.
                         EXPECT_EQ(doc.lastCell, 1);
                         EXPECT_EQ(doc.framesetSkeleton,
                                   "<FRAMESET COLS= ##1>\r\n!!0\r\n!!1\r\n</FRAMESET>");
                         EXPECT_EQ(doc.Thecell[1].Left, 4357);
                         EXPECT_EQ(doc.Thecell[1].Tag, "2");
                         EXPECT_EQ(doc.Thecell[1].BackColor, White);
                         EXPECT_EQ(doc.Thescroll[1], (Marker {8460, 450, 4320, true}));
                         EXPECT_EQ(doc.CellAttributes[1][SlotColumnMark], "1B");
                         EXPECT_EQ(doc.CellAttributes[2][SlotUrl], "");
                         EXPECT_EQ(doc.Borderbox, 1);
                         EXPECT_EQ(doc.selectedCell, 0);
                         EXPECT_EQ(doc.undoSkeleton, "");
                     }});

    cases.push_back(
        {"LF line ends", reference.text("\n"), ReadOutcome::Read, [&](const Document &doc) {
             expectSameDesign(doc, readBack(reference.text()));
         }});

    {
        std::string mixed = reference.text();
        // Erasing one character at a CR LF removes its CR, so the line before "!!1" and then the
        // Borders line end in a bare LF.
        mixed.erase(mixed.find("\r\n!!1"), 1);
        mixed.erase(mixed.rfind("\r\n"), 1);
        mixed.pop_back(); // no line end after the Borders line
        cases.push_back({"mixed line ends, none at the end",
                         mixed,
                         ReadOutcome::Read,
                         [&](const Document &doc) {
                             expectSameDesign(doc, readBack(reference.text()));
                         }});
    }
    {
        SpecParts parts = reference;
        // A CR that is not followed by LF is not a line end and stays in the value.
        parts.attributes[0] = "a\rb.htm;A;;;;;1A;;;;;";
        cases.push_back({"a lone CR stays in the value",
                         parts.text(),
                         ReadOutcome::Read,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a\rb.htm");
                         }});
    }
    {
        SpecParts parts = reference;
        // Blank and whitespace-only lines among the cell lines are skipped: still two cells, the
        // second with tag "2".
        parts.cells = {"", "   ", parts.cells[0], "", parts.cells[1], "  "};
        cases.push_back({"blank lines in the cell section",
                         parts.text(),
                         ReadOutcome::Read,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 1);
                             EXPECT_EQ(doc.Thecell[1].Tag, "2");
                         }});
    }
    {
        SpecParts parts = reference;
        // The blank line does not take slot 1, yet it still counts as one of the attribute lines,
        // so the last empty attribute line is read as Borders, giving 0.
        parts.attributes.insert(parts.attributes.begin() + 1, "  ");
        cases.push_back({"a blank attribute line shifts the Borders line",
                         parts.text(),
                         ReadOutcome::Read,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
                             EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "b.htm");
                             EXPECT_EQ(doc.Borderbox, 0); // ";;;;;;;;;;;" read as Borders
                         }});
    }
    {
        SpecParts parts = reference;
        // Fields after the ninth cell field and the eleventh attribute field are ignored, as is
        // everything after the Borders line.
        parts.cells[0] = "0;450;4357;4320;1;4102;450;4320;True;ignored;text";
        parts.attributes[0] = "a.htm;A;;;;;1A;;;;;extra;fields;";
        parts.tail = {"1", "trailing line", "***", "garbage;;"};
        cases.push_back({"text after the last field and after the Borders line",
                         parts.text(),
                         ReadOutcome::Read,
                         [&](const Document &doc) {
                             expectSameDesign(doc, readBack(reference.text()));
                         }});
    }
    {
        SpecParts parts = reference;
        // Blanks around fields, a "+", "450.0" and "true" in lower case read the same as the
        // reference.
        parts.cells[1] = " 4357 ; 450 ;4358;  4320;2;+8460;450.0;4320; true ;";
        cases.push_back(
            {"blanks around numbers", parts.text(), ReadOutcome::Read, [&](const Document &doc) {
                 expectSameDesign(doc, readBack(reference.text()));
             }});
    }
    {
        SpecParts parts;
        // With no cell lines the reset cell 0 stays exactly as it was.
        parts.cells = {};
        cases.push_back({"no cell lines", parts.text(), ReadOutcome::Read, [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 0);
                             EXPECT_EQ(doc.Thecell[0], resetDocument().Thecell[0]);
                         }});
    }
    runReadCases(cases);
}

TEST(ReadSpecText, MarkerVisibilityWordsAndNumbers)
{
    struct Case
    {
        const char *field;
        bool visible;
    };
    // Visibility takes True or False in any case, or a number where any non-zero value, -1 or 0.5
    // included, means visible.
    const Case cases[] = {{"True", true},
                          {"false", false},
                          {"0", false},
                          {"-1", true},
                          {"  TRUE  ", true},
                          {"FaLsE", false},
                          {"0.0", false},
                          {"0.5", true},
                          {" 2 ", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        SpecParts parts;
        parts.cells = {std::string("0;450;8715;4320;0;8460;450;4320;") + c.field + ";"};
        EXPECT_EQ(readBack(parts.text()).Thescroll[0].Visible, c.visible);
    }
}

TEST(ReadSpecText, BordersLineTakesItsLeadingNumber)
{
    struct Case
    {
        const char *line;
        int borders;
    };
    // The Borders line's leading number is rounded to an integer with ties to even, and any
    // non-zero result gives 1; trailing text is ignored, and no number at all gives 0.
    const Case cases[] = {{"1", 1},
                          {"0", 0},
                          {"  7 cells", 1},
                          {"-1", 1},
                          {"0.4", 0},
                          {"0.5", 0}, // half to even
                          {"0.6", 1},
                          {"", 0},
                          {"yes", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        SpecParts parts;
        parts.tail = {c.line};
        EXPECT_EQ(readBack(parts.text()).Borderbox, c.borders);
    }
}

TEST(ReadSpecText, InvalidFilesKeepWhatWasRead)
{
    const SpecParts reference = twoCells();
    std::vector<ReadCase> cases;
    // A copy of the reference with only the second cell line replaced.
    const auto withCell1 = [&](std::string line) {
        SpecParts parts = reference;
        parts.cells[1] = std::move(line);
        return parts.text();
    };

    cases.push_back({"an empty file", "", ReadOutcome::Invalid, [](const Document &doc) {
                         EXPECT_EQ(doc.lastCell, 0);
                         EXPECT_EQ(doc.framesetSkeleton, "");
                     }});
    cases.push_back({"no separator",
                     "<FRAMESET COLS= ##1>\r\n!!0\r\n",
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         // The skeleton read so far is kept, without its final line end.
                         EXPECT_EQ(doc.framesetSkeleton, "<FRAMESET COLS= ##1>\r\n!!0");
                     }});
    // The cell line stops after its third field: left and top are stored, width stays 0 and the
    // color white, while cell 0, the attributes and Borders are as they were.
    cases.push_back({"a missing \";\"",
                     withCell1("4357;450;4358"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_EQ(doc.lastCell, 1);
                         EXPECT_EQ(doc.Thecell[1].Left, 4357);
                         EXPECT_EQ(doc.Thecell[1].Top, 450);
                         EXPECT_EQ(doc.Thecell[1].Width, 0);
                         EXPECT_EQ(doc.Thecell[1].BackColor, White);
                         EXPECT_EQ(doc.Thecell[0].Tag, "1");
                         EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "");
                         EXPECT_EQ(doc.Borderbox, 1);
                     }});
    // The ninth field lacks its ";", so the height is read but the visibility is not.
    cases.push_back({"the last \";\" missing",
                     withCell1("4357;450;4358;4320;2;8460;450;4320;True"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_EQ(doc.Thescroll[1].Height, 4320);
                         EXPECT_FALSE(doc.Thescroll[1].Visible);
                     }});
    cases.push_back({"an empty number field",
                     withCell1(";450;4358;4320;2;8460;450;4320;True;"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_EQ(doc.lastCell, 1);
                     }});
    // The exponent in the eighth field stops reading; the tag and the marker's top are kept.
    cases.push_back({"a number with an exponent",
                     withCell1("4357;450;4358;4320;2;8460;450;9.9e3;True;"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_EQ(doc.Thecell[1].Tag, "2");
                         EXPECT_EQ(doc.Thescroll[1].Top, 450);
                         // as created: a copy of marker 0, whose height is 4320
                         EXPECT_EQ(doc.Thescroll[1].Height, doc.Thescroll[0].Height);
                     }});
    cases.push_back({"a grouped number",
                     withCell1("4357;450;4,358;4320;2;8460;450;4320;True;"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_EQ(doc.Thecell[1].Top, 450);
                     }});
    // "Yes" is not an accepted visibility word, so the marker stays hidden.
    cases.push_back({"a bad field 9",
                     withCell1("4357;450;4358;4320;2;8460;450;4320;Yes;"),
                     ReadOutcome::Invalid,
                     [](const Document &doc) {
                         EXPECT_FALSE(doc.Thescroll[1].Visible);
                     }});
    {
        SpecParts parts = reference;
        // An attribute line needs all 11 fields; with ten, slot 1 stays empty while slot 0 is
        // kept.
        parts.attributes[1] = "b.htm;B;;;;;1B;;;;";
        cases.push_back({"an attribute line of ten fields",
                         parts.text(),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 1);
                             EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
                             EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "");
                         }});
    }
    {
        SpecParts parts = reference;
        // The file ends after ten attribute lines: those are kept and Borders keeps the 1 it had
        // before reading.
        parts.attributes.resize(10);
        parts.tail = {};
        cases.push_back({"cut off in the attribute section",
                         parts.text(),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "b.htm");
                             EXPECT_EQ(doc.Borderbox, 1);
                         }});
    }
    {
        SpecParts parts = reference;
        parts.tail = {};
        // Without a Borders line the file is invalid, though the last attribute line is still
        // read.
        parts.attributes[50] = "z.htm;;;;;;;;;;;";
        cases.push_back(
            {"no Borders line", parts.text(), ReadOutcome::Invalid, [](const Document &doc) {
                 EXPECT_EQ(doc.CellAttributes[50][SlotUrl], "z.htm");
             }});
    }
    {
        // The file ends after one cell line, with no blank line or second separator; the cell read
        // so far is kept.
        const std::string text = "\r\n***\r\n0;450;8715;4320;0;8460;450;4320;True;\r\n";
        cases.push_back(
            {"cut off in the cell section", text, ReadOutcome::Invalid, [](const Document &doc) {
                 EXPECT_EQ(doc.lastCell, 0);
                 EXPECT_TRUE(doc.Thescroll[0].Visible);
             }});
    }
    {
        SpecParts parts;
        parts.cells.clear();
        // 52 cell lines: the first 51 fill cells 0 to 50 and the 52nd makes the file invalid.
        for (int i = 0; i < 52; ++i)
            parts.cells.push_back(std::to_string(i) + ";450;1;4320;" + std::to_string(i)
                                  + ";0;450;4320;True;");
        cases.push_back({"more than 51 cell lines",
                         parts.text(),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 50);
                             EXPECT_EQ(doc.Thecell[50].Tag, "50");
                         }});
    }
    runReadCases(cases);
}

TEST(ReadSpecText, LinesNoSpecFileHoldsMakeItInvalid)
{
    const SpecParts reference = twoCells();
    std::vector<ReadCase> cases;
    {
        SpecParts parts = reference;
        // Length 22 is given because the literal holds a NUL; the skeleton is dropped whole.
        parts.skeleton[0] = std::string("<\0FRAMESET COLS= ##1>", 22);
        cases.push_back({"a NUL byte in the skeleton",
                         parts.text(),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.framesetSkeleton, "");
                         }});
    }
    {
        SpecParts parts = reference;
        // The NUL leaves slot 1 empty, while slot 0 read before it is kept.
        parts.attributes[1] = std::string("b.htm\0;B;;;;;1B;;;;;", 21);
        cases.push_back(
            {"a NUL byte in a value", parts.text(), ReadOutcome::Invalid, [](const Document &doc) {
                 EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
                 EXPECT_EQ(doc.CellAttributes[1][SlotUrl], "");
             }});
    }
    {
        SpecParts parts = reference;
        const std::string rest = ";B;;;;;1B;;;;;";
        // The attribute line is 65537 bytes without its line end and is refused; at 65536 bytes it
        // is accepted.
        parts.attributes[1] = std::string(65537 - rest.size(), 'u') + rest;
        cases.push_back({"a line of 64 KiB and one byte",
                         parts.text(),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 1);
                             EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "a.htm");
                             EXPECT_EQ(doc.CellAttributes[1][SlotUrl].size(), 0u);
                         }});
        parts.attributes[1] = std::string(65536 - rest.size(), 'u') + rest;
        cases.push_back(
            {"a line of 64 KiB", parts.text(), ReadOutcome::Read, [rest](const Document &doc) {
                 EXPECT_EQ(doc.CellAttributes[1][SlotUrl].size(), 65536 - rest.size());
             }});
    }
    {
        SpecParts parts = reference;
        parts.skeleton = {std::string(1 << 20, '<')};
        // With no line ends at all the whole file is a single line of over a megabyte.
        cases.push_back({"one line of a megabyte",
                         parts.text(""),
                         ReadOutcome::Invalid,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.framesetSkeleton, "");
                         }});
    }
    runReadCases(cases);
}

TEST(ReadSpecText, LineGuardStopsAfterAThousandLines)
{
    const auto lines = [](int count, const std::string &line) {
        return std::vector<std::string>(static_cast<std::size_t>(count), line);
    };
    std::vector<ReadCase> cases;
    {
        SpecParts parts;
        // 1001 skeleton lines: only 1000 are kept, 1000 "x" joined by CR LF being 1000 * 3 - 2 =
        // 2998 bytes, and the cell section is never reached, so marker 0 stays hidden.
        parts.skeleton = lines(1001, "x");
        cases.push_back(
            {"1001 skeleton lines", parts.text(), ReadOutcome::LineGuard, [](const Document &doc) {
                 EXPECT_EQ(doc.framesetSkeleton.size(), 1000 * 3 - 2);
                 EXPECT_EQ(doc.lastCell, 0);
                 EXPECT_FALSE(doc.Thescroll[0].Visible);
             }});
    }
    {
        SpecParts parts;
        parts.skeleton = lines(1000, "x");
        cases.push_back({"the separator as line 1001",
                         parts.text(),
                         ReadOutcome::LineGuard,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.framesetSkeleton.size(), 1000 * 3 - 2);
                             EXPECT_FALSE(doc.Thescroll[0].Visible);
                         }});
    }
    {
        SpecParts parts;
        parts.skeleton = lines(999, "x");
        // 999 skeleton lines and the separator put the first cell line at 1001; that cell is read,
        // the blank line after it trips the guard and cell 1 stays a default Cell.
        parts.cells = {"0;450;10;20;0;0;450;20;True;", "", "10;450;10;20;1;0;450;20;True;"};
        cases.push_back({"a blank line after cell line 1001",
                         parts.text(),
                         ReadOutcome::LineGuard,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 0);
                             EXPECT_TRUE(doc.Thescroll[0].Visible);
                             EXPECT_EQ(doc.Thecell[1], Cell {});
                         }});
    }
    {
        // The empty line after the cells is tested against the guard too.
        SpecParts parts;
        parts.skeleton = lines(997, "x");
        parts.cells = {"0;450;10;20;0;0;450;20;True;", "10;450;10;20;1;0;450;20;True;"};
        cases.push_back({"cell lines up to line 1000",
                         parts.text(),
                         ReadOutcome::Read,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 1);
                         }});
        // One more skeleton line pushes the second cell line to 1001: it is read, then the guard
        // stops before the attributes, which stay empty, and Borders keeps 1.
        parts.skeleton.push_back("x");
        cases.push_back({"cell lines up to line 1001",
                         parts.text(),
                         ReadOutcome::LineGuard,
                         [](const Document &doc) {
                             EXPECT_EQ(doc.lastCell, 1);
                             EXPECT_EQ(doc.CellAttributes[0][SlotColumnMark], "");
                             EXPECT_EQ(doc.Borderbox, 1);
                         }});
    }
    runReadCases(cases);
}

TEST(ReadSpecFile, ReadsTheFileAndRefusesWhatCannotBeRead)
{
    Document doc = resetDocument();
    EXPECT_EQ(ReadSpecFile(doc, std::string(MOSAICA_TEST_DATA) + "/spec/frames/design.spc"),
              ReadOutcome::Read);
    // frames/design.spc holds three cells; the last has tag "22".
    EXPECT_EQ(doc.lastCell, 2);
    EXPECT_EQ(doc.Thecell[2].Tag, "22");

    Document missing = resetDocument();
    EXPECT_EQ(ReadSpecFile(missing, "/nonexistent/folder/design.spc"), ReadOutcome::Invalid);
    Document folder = resetDocument();
    // A path to a folder is refused like a missing file.
    EXPECT_EQ(ReadSpecFile(folder, MOSAICA_TEST_DATA), ReadOutcome::Invalid);
}

// Hand-made files: every one in accept/ reads and writes back stably (those named frames-* as
// frames/design.spc); every one in reject/ is refused.
TEST(ReadSpecFile, AcceptAndRejectCorpora)
{
    const std::filesystem::path root = std::filesystem::path(MOSAICA_TEST_DATA) / "spec";
    const std::string frames = dataFile("frames/design.spc");
    int accepted = 0;
    for (const auto &entry : std::filesystem::directory_iterator(root / "accept")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        Document doc = resetDocument();
        ASSERT_EQ(ReadSpecFile(doc, entry.path().string()), ReadOutcome::Read);
        const std::string written = specFileText(doc);
        if (name.starts_with("frames-")) {
            EXPECT_EQ(written, frames);
        }
        // Saving the re-read text must repeat it exactly, even when an accepted file's own bytes
        // differ from what is written for it.
        EXPECT_EQ(specFileText(readBack(written)), written);
        ++accepted;
    }
    int rejected = 0;
    for (const auto &entry : std::filesystem::directory_iterator(root / "reject")) {
        SCOPED_TRACE(entry.path().filename().string());
        Document doc = resetDocument();
        EXPECT_EQ(ReadSpecFile(doc, entry.path().string()), ReadOutcome::Invalid);
        ++rejected;
    }
    // The minimum counts fail the test if a corpus folder is empty or missing files, instead of
    // passing with nothing checked.
    EXPECT_GE(accepted, 6);
    EXPECT_GE(rejected, 8);
}

TEST(SpecFileProblem, ASemicolonInAValueCannotBeStored)
{
    Document doc = mosaica::testing::startedDocument();
    EXPECT_EQ(specFileProblem(doc), "");
    // Slot 2 is the third cell, and the message counts frames from 1.
    doc.CellAttributes[2][SlotName] = "a;b";
    EXPECT_EQ(specFileProblem(doc),
              "The properties of frame 3 hold a \";\", which a spec file cannot store.  Remove it "
              "and save again.");
    // The path's folder does not exist, so an attempted write would fail with a platform error;
    // getting the problem message instead shows the check comes before writing.
    EXPECT_EQ(WriteSpecFile(doc, "/nonexistent/never-written.spc"), specFileProblem(doc));
}

} // namespace
