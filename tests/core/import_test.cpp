#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "import/pagetext.h"
#include "model/mouse.h"
#include "model/propertiesform.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/tempfolder.h"
#include "support/text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::joinLines;
using mosaica::testing::startedDocument;

namespace {

std::string generate(Document doc)
{
    BuildHtmlDocument(doc);
    return doc.htmlText;
}

/** The page of a design imported into a started document. */
std::string reimported(const std::string &page, ImportResult *result = nullptr)
{
    Document doc = startedDocument();
    const ImportResult outcome = importFramesetPage(doc, page);
    if (result)
        *result = outcome;
    if (!outcome.imported)
        return "refused: " + outcome.refusal;
    return generate(doc);
}

Document split(Document doc, const std::vector<std::pair<int, int>> &steps)
{
    FakeDesktop desktop;
    for (const auto &[cell, kind] : steps) {
        doc.selectedCell = cell;
        SplitCell(doc, desktop, kind);
    }
    return doc;
}

// Drags the right (or bottom) border of cell i to the given width (or height), as the mouse does.
void drag(Document &doc, int i, bool right, float size)
{
    FakeDesktop desktop;
    const Cell &cell = doc.Thecell[i];
    const float x = right ? cell.Width - 10 : cell.Width / 2;
    const float y = right ? cell.Height / 2 : cell.Height - 10;
    cellMouseMove(doc, desktop, i, 0, x, y);
    cellMouseDown(doc, desktop, i, LeftButton);
    cellMouseMove(doc, desktop, i, LeftButton, x, y);
    cellMouseMove(doc, desktop, i, LeftButton, right ? size : x, right ? y : size);
    cellMouseUp(doc, desktop, i);
}

/** A design made of random splits, drags and properties, as a user could make it. */
Document randomDesign(std::mt19937 &rng)
{
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    static const std::vector<std::string> Names {"main",
                                                 "two words",
                                                 "say \"hi\"",
                                                 "it's",
                                                 "a&b",
                                                 "x=1",
                                                 "<top>",
                                                 "caf\xC3\xA9",
                                                 "\xE6\x97\xA5\xE6\x9C\xAC",
                                                 "Frame7"};
    static const std::vector<std::string> Urls {
        "news.htm", "a b.htm", "page.htm?x=1&y=2", "http://example.com/", "\"q\".htm"};

    Document doc = startedDocument();
    FakeDesktop desktop;
    const int splits = pick(1, pick(0, 3) == 0 ? 50 : 12);
    for (int s = 0; s < splits; ++s) {
        doc.selectedCell = pick(0, doc.lastCell);
        SplitCell(doc, desktop, pick(0, 1));
    }
    for (int d = pick(0, 6); d > 0; --d) {
        const int i = pick(0, doc.lastCell);
        const bool right = pick(0, 1) == 1;
        const float size = right ? doc.Thecell[i].Width : doc.Thecell[i].Height;
        drag(doc, i, right, static_cast<float>(pick(0, static_cast<int>(size * 1.5f) + 1)));
    }
    for (int p = pick(0, doc.lastCell + 1); p > 0; --p) {
        doc.selectedCell = pick(0, doc.lastCell);
        PropertiesForm form;
        createPropertiesForm(doc, desktop, form);
        fillPropertiesForm(doc, desktop, form);
        if (pick(0, 1))
            form.Entrybox[UrlBox] = Urls[static_cast<std::size_t>(pick(0, 4))];
        if (pick(0, 1))
            form.Entrybox[NameBox] = Names[static_cast<std::size_t>(pick(0, 9))];
        form.Entrybox[MarginWidthBox] = pick(0, 2) ? "" : std::to_string(pick(0, 20));
        form.Entrybox[MarginHeightBox] = pick(0, 2) ? "" : "0" + std::to_string(pick(0, 9));
        if (form.FixedWidthEnabled && pick(0, 2) == 0) {
            form.FixedWidth = !form.FixedWidth;
            clickFixedWidth(doc, form);
        }
        if (form.FixedHeightEnabled && pick(0, 2) == 0) {
            form.FixedHeight = !form.FixedHeight;
            clickFixedHeight(doc, form);
        }
        form.Noresizecheck = pick(0, 1) == 1;
        const int scrolling = pick(-1, 2);
        if (scrolling < 0)
            typeIntoCombo(form, 1, "Sometimes");
        else
            selectScrollBar(doc, desktop, form, scrolling);
        selectFrameBorder(form, pick(0, 1));
        savePropertiesForm(doc, form);
    }
    doc.Borderbox = pick(0, 1);
    return doc;
}

} // namespace

TEST(ImportRoundTrip, WorkedExamplesComeBackByteForByte)
{
    Document one = split(startedDocument(), {{0, ColumnSplit}, {1, RowSplit}});
    Document two = one;
    two.Thecell[1].Height = 3240;
    two.Thecell[2].Top = 3690;
    two.Thecell[2].Height = 1080;
    two.Borderbox = 0;
    auto &a = two.CellAttributes;
    a[0][SlotFixedWidth] = "290";
    a[0][SlotScrolling] = "0";
    a[1][SlotScrolling] = "0";
    a[1][SlotMarginHeight] = "10";
    a[2][SlotUrl] = "news.htm";
    a[2][SlotName] = "main";
    a[2][SlotNoResize] = "1";
    a[2][SlotScrolling] = "2";
    a[2][SlotMarginWidth] = "8";
    a[2][SlotFrameBorder] = "1";
    Document three = two;
    three.CellAttributes[2][SlotFixedHeight] = "72";

    for (const Document &doc : {one, two, three}) {
        const std::string page = generate(doc);
        SCOPED_TRACE(page);
        EXPECT_EQ(reimported(page), page);
    }
}

TEST(ImportRoundTrip, RandomDesignsComeBackByteForByte)
{
    std::mt19937 rng(20240611);
    for (int n = 0; n < 300; ++n) {
        const Document design = randomDesign(rng);
        const std::string page = generate(design);
        SCOPED_TRACE("design " + std::to_string(n) + "\n" + specFileText(design));
        ImportResult result;
        ASSERT_EQ(reimported(page, &result), page);
        // The imported design is a design of its own: saved and opened, it writes the same page.
        Document imported = startedDocument();
        importFramesetPage(imported, page);
        Document opened = startedDocument();
        ResetLayout(opened);
        ASSERT_EQ(readSpecText(opened, specFileText(imported)), ReadOutcome::Read);
        ASSERT_EQ(generate(opened), page);
    }
}

TEST(ImportRoundTrip, BlankLinesBeforeTheFramesetComeBack)
{
    Document doc = split(startedDocument(), {{0, RowSplit}});
    doc.framesetSkeleton = "\r\n\r\n" + doc.framesetSkeleton;
    const std::string page = generate(doc);
    EXPECT_EQ(reimported(page), page);
}
