/*
 * Builds Documents for randomized tests. randomDesign drives the editor's own calls, SplitCell,
 * mouse drags through dragBorder and a properties form that is filled, changed and saved, so the
 * result is a design a user could make. hostileDesign starts from such a design and then writes
 * chosen strings straight into attribute slots and tags. damageSkeleton edits the framesetSkeleton
 * text line by line. Every random choice comes from the generator the caller passes, and the
 * static tables are built once and shared by all calls.
 */
#pragma once

#include "model/document.h"
#include "model/mouse.h"
#include "model/propertiescontrols.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace mosaica::testing {

/** Drags the right (or bottom) border of cell i to the given width (or height), as the mouse does.
 */
inline void dragBorder(Document &doc, int i, bool right, float size)
{
    // Each drag uses its own FakeDesktop.
    FakeDesktop desktop;
    const Cell &cell = doc.Thecell[i];
    // The press point is 10 units inside the dragged border and halfway along it: for a 200 by 100
    // cell with right set it is (190, 50).
    const float x = right ? cell.Width - 10 : cell.Width / 2;
    const float y = right ? cell.Height / 2 : cell.Height - 10;
    // The order is a move with no button, a press, a move at the same point, a move to the target
    // and a release, as a real drag goes.
    cellMouseMove(doc, desktop, i, 0, x, y);
    cellMouseDown(doc, desktop, i, LeftButton);
    cellMouseMove(doc, desktop, i, LeftButton, x, y);
    // Only the dragged coordinate changes; with right set and size 300 the drag ends at (300, 50).
    cellMouseMove(doc, desktop, i, LeftButton, right ? size : x, right ? y : size);
    cellMouseUp(doc, desktop, i, LeftButton);
}

/** A design made of random splits, drags and properties, as a user could make it. */
inline Document randomDesign(std::mt19937 &rng)
{
    // Both bounds are inclusive, as in std::uniform_int_distribution.
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // The names hold spaces, quotes, an apostrophe, an ampersand, angle brackets, an equals sign
    // and non-ASCII bytes, so saved names must survive escaping.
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
    // The inner pick is 0 one time in four, giving 0 to 50 splits; otherwise 0 to 12, so most
    // designs stay small and a few grow large.
    const int splits = pick(0, pick(0, 3) == 0 ? 50 : 12);
    for (int s = 0; s < splits; ++s) {
        // lastCell is read again for each split, so cells added by earlier splits can be chosen.
        doc.selectedCell = pick(0, doc.lastCell);
        SplitCell(doc, desktop, pick(0, 1) ? ColumnSplit : RowSplit);
    }
    // From zero to six drags.
    for (int d = pick(0, 6); d > 0; --d) {
        const int i = pick(0, doc.lastCell);
        const bool right = pick(0, 1) == 1;
        const float size = right ? doc.Thecell[i].Width : doc.Thecell[i].Height;
        // The target runs from 0 to one and a half times the current size, plus one; a width of
        // 100 gives 0 to 151, so a drag can shrink a cell to nothing or push it past its size.
        dragBorder(doc, i, right, static_cast<float>(pick(0, static_cast<int>(size * 1.5f) + 1)));
    }
    // Up to lastCell plus one edits, and the same cell can be edited more than once.
    for (int p = pick(0, doc.lastCell + 1); p > 0; --p) {
        doc.selectedCell = pick(0, doc.lastCell);
        PropertiesControls form;
        // The form is filled from the selected cell first, so the fields left alone save back the
        // cell's current values.
        createPropertiesControls(doc, desktop, form);
        fillPropertiesControls(doc, desktop, form);
        if (pick(0, 1))
            form.Entrybox[UrlBox] = Urls[static_cast<std::size_t>(pick(0, 4))];
        if (pick(0, 1))
            form.Entrybox[NameBox] = Names[static_cast<std::size_t>(pick(0, 9))];
        // Empty two times in three; otherwise 0 to 20.
        form.Entrybox[MarginWidthBox] = pick(0, 2) ? "" : std::to_string(pick(0, 20));
        // Empty two times in three; otherwise a leading zero, as in "07", so whatever reads these
        // slots must accept it.
        form.Entrybox[MarginHeightBox] = pick(0, 2) ? "" : "0" + std::to_string(pick(0, 9));
        // The box is flipped before the click handler runs, one time in three and only when it is
        // enabled, so the handler sees the new state.
        if (form.FixedWidthEnabled && pick(0, 2) == 0) {
            form.FixedWidth = !form.FixedWidth;
            clickFixedWidth(doc, form);
        }
        if (form.FixedHeightEnabled && pick(0, 2) == 0) {
            form.FixedHeight = !form.FixedHeight;
            clickFixedHeight(doc, form);
        }
        form.Noresizecheck = pick(0, 1) == 1;
        // -1 types free text into the combo instead of choosing an entry; 0 to 2 pass an index to
        // selectScrollBar.
        const int scrolling = pick(-1, 2);
        if (scrolling < 0)
            typeIntoCombo(form, ScrollBarList, "Sometimes");
        else
            selectScrollBar(doc, desktop, form, scrolling);
        selectFrameBorder(form, pick(0, 1));
        // Saving writes the edited form back into the selected cell.
        savePropertiesControls(doc, form);
    }
    // Set last, as 0 or 1.
    doc.Borderbox = pick(0, 1);
    return doc;
}

/** Pieces of attribute values that a page writer and its reader must both get right. */
inline const std::vector<std::string> &hostileTexts()
{
    // hostileDesign joins up to four pieces, so one can land in front of another, as "&" before
    // "#65;". The NUL piece is built from a count because a "\0" literal would read as an empty C
    // string.
    static const std::vector<std::string> Pieces {
        "",
        " ",
        "  main",
        "page.htm  ",
        "a\"b",
        "it's",
        "a&b",
        "&lt;x&gt;",
        "&amp;",
        "&#65;",
        "&#x0;",
        "&",
        "&notin;",
        "<top>",
        "x=1",
        "`",
        "\\dir\\a.htm",
        "%",
        "%e9",
        "#frag#more",
        "http://example.com/a b?c=d",
        "javascript:go()",
        "caf\xE9",
        "\x81\x8D\x8F\x90\x9D",
        "\xC3",
        "\xC3\xA9",
        "\xE6\x97\xA5",
        "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBA\x80",
        "\xF4\x8F\xBB\xBF",
        "\xEF\xBF\xBE",
        "\xEF\xBF\xBF",
        "\xEF\xBF\xBD",
        "\xC2\x80",
        "\xC2\x9F",
        "\xC2\xA0",
        "\xED\xA0\x80",
        "\xC0\xAF",
        "\xF5\x80\x80\x80",
        "\xE2\x80\xA8",
        "\r",
        "\n",
        "\r\n",
        "\t",
        "\f",
        "\v",
        "\x01",
        "\x1F",
        "\x7F",
        std::string(1, '\0'),
        "FRAMEBORDER=NO>",
        "!!3",
        "##1",
        "</FRAMESET>",
        "Frame1",
        "FRAME1",
        std::string(3000, 'w'),
    };
    return Pieces;
}

/**
 * A design no dialog makes: attribute slots holding any bytes (references, quotes, line breaks,
 * NUL, Windows-1252 and ill-formed UTF-8, very long values), numbers in every form the slots
 * read, and sometimes codes and marks that no split writes.
 */
inline Document hostileDesign(std::mt19937 &rng)
{
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const auto any = [&](const std::vector<std::string> &pool) {
        // Each piece is equally likely.
        return pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
    };
    const auto value = [&] {
        // Zero to four pieces, so a value is often empty.
        std::string text;
        for (int n = pick(0, 4); n > 0; --n)
            text += any(hostileTexts());
        return text;
    };
    // Signs, spaces, decimals, an exponent, units, percent, and values just past 32-bit int:
    // 2147483648 is one above INT_MAX and -2147483649 one below INT_MIN.
    static const std::vector<std::string> Numbers {"",
                                                   "0",
                                                   "00",
                                                   "5",
                                                   "-3",
                                                   "12.5",
                                                   " 7",
                                                   "+4",
                                                   "abc",
                                                   "99999999999",
                                                   "2147483648",
                                                   "-2147483649",
                                                   "1e3",
                                                   ".5",
                                                   "0.0",
                                                   "7px",
                                                   "-0",
                                                   "3.25%"};
    static const std::vector<std::string> Switches {
        "", "0", "1", "2", "3", "-1", "0.0", "1.0", "01", " 2", "abc", "2.5", "-0"};
    static const std::vector<std::string> Marks {"", "1A", "1B", "9B", "01A", "A", "##", "1C", "2"};

    // The geometry and skeleton come from randomDesign; only the slots and tags of cells up to
    // lastCell change below.
    Document doc = randomDesign(rng);
    for (int i = 0; i <= doc.lastCell; ++i) {
        auto &slot = doc.CellAttributes[i];
        // Odds per cell: one in three for most slots, one in five for the fixed sizes, one in two
        // for scrolling, one in ten for a mark and one in twenty for the tag.
        if (pick(0, 2) == 0)
            slot[SlotUrl] = value();
        if (pick(0, 2) == 0)
            slot[SlotName] = value();
        if (pick(0, 2) == 0)
            slot[SlotMarginWidth] = any(Numbers);
        if (pick(0, 2) == 0)
            slot[SlotMarginHeight] = any(Numbers);
        if (pick(0, 4) == 0)
            slot[SlotFixedWidth] = any(Numbers);
        if (pick(0, 4) == 0)
            slot[SlotFixedHeight] = any(Numbers);
        if (pick(0, 2) == 0)
            slot[SlotNoResize] = any(Switches);
        if (pick(0, 1) == 0)
            slot[SlotScrolling] = any(Switches);
        if (pick(0, 2) == 0)
            slot[SlotFrameBorder] = any(Switches);
        // The mark goes to the column or the row slot at random.
        if (pick(0, 9) == 0)
            slot[pick(0, 1) ? SlotColumnMark : SlotRowMark] = any(Marks);
        if (pick(0, 19) == 0)
            doc.Thecell[i].Tag = any(Marks);
    }
    // One time in five Borderbox gets -1 to 2, a range that includes values randomDesign never
    // writes.
    if (pick(0, 4) == 0)
        doc.Borderbox = pick(-1, 2);
    return doc;
}

/** The skeleton of a damaged spec file: one to three lines moved, doubled, dropped or added. */
inline void damageSkeleton(Document &doc, std::mt19937 &rng)
{
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // The empty line is listed twice, so blank lines come up more often.
    static const std::vector<std::string> Lines {"",
                                                 "",
                                                 "  ",
                                                 "<P>",
                                                 "text",
                                                 "<!-- x -->",
                                                 "!!0",
                                                 "!!99",
                                                 "!!007",
                                                 "!!50",
                                                 "!!",
                                                 "</FRAMESET>",
                                                 "<FRAMESET COLS= ##>",
                                                 "<FRAMESET ROWS= ##1>",
                                                 "<FRAMESET COLS= ##3 BORDER=2>",
                                                 "<FRAMESET ROWS=\"50%,*\">",
                                                 "<FRAME SRC=x.htm>",
                                                 "<NOFRAMES>x</NOFRAMES>"};
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::string &skeleton = doc.framesetSkeleton;
    // Splits on CR LF and always yields at least one line: an empty skeleton gives one empty line,
    // and a trailing CR LF gives a final empty one.
    while (true) {
        const auto end = skeleton.find("\r\n", start);
        lines.push_back(skeleton.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    for (int n = pick(1, 3); n > 0; --n) {
        // at may equal the line count, so an insert can append; the other edits then do nothing.
        const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(lines.size())));
        // 0 inserts a line from the table, 1 doubles the line at at, 2 removes it, 3 swaps it with
        // the next.
        switch (pick(0, 3)) {
        case 0:
            lines.insert(
                lines.begin() + static_cast<long>(at),
                Lines[static_cast<std::size_t>(pick(0, static_cast<int>(Lines.size()) - 1))]);
            break;
        case 1:
            if (at < lines.size())
                lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
            break;
        case 2:
            if (at < lines.size())
                lines.erase(lines.begin() + static_cast<long>(at));
            break;
        default:
            if (at + 1 < lines.size())
                std::swap(lines[at], lines[at + 1]);
            break;
        }
    }
    // Rejoined with CR LF and no final line end, matching the split, so lines left alone come out
    // byte for byte.
    doc.framesetSkeleton.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        doc.framesetSkeleton += (i ? "\r\n" : "") + lines[i];
}

} // namespace mosaica::testing
