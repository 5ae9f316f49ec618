#include "split.h"

#include "clearscreen.h"
#include "desktop.h"
#include "numbers.h"
#include "pathcode.h"
#include "text/text.h"

#include <string_view>

namespace mosaica {

namespace {

// Replaces the first line that is exactly `line` by `replacement`; false when there is none.
bool replaceLine(std::string &text, std::string_view line, std::string_view replacement)
{
    for (const std::string_view candidate : crLfLines(text)) {
        if (candidate == line) {
            text.replace(static_cast<std::size_t>(candidate.data() - text.data()),
                         candidate.size(),
                         replacement);
            return true;
        }
    }
    return false;
}

std::string placeholder(int cell)
{
    return "!!" + std::to_string(cell);
}

} // namespace

void SplitCell(Document &doc, Desktop &desktop, SplitKind kind)
{
    if (kind == ClearAll) {
        clearScreen(doc, desktop);
        return;
    }
    if (kind != RowSplit && kind != ColumnSplit)
        return;

    // The caller has put the button's raised picture back; let the window show it.
    desktop.processEvents();

    const int s = doc.selectedCell;
    const int n = doc.lastCell + 1;
    if (doc.lastCell >= MaxCells - 1 || s < 0 || s > doc.lastCell) {
        desktop.beep();
        return;
    }
    const bool column = kind == ColumnSplit;
    const Cell before = doc.Thecell[s];
    const long long whole = roundToInt32(column ? before.Width : before.Height);
    const long long keptSize = whole / 2 - (column ? doc.colSplits : doc.rowSplits);
    if (keptSize < 0) {
        desktop.beep();
        return;
    }

    doc.dirty = 1;
    doc.undoSkeleton = doc.framesetSkeleton;
    doc.Thecell[0].Caption.clear();
    for (int i = 0; i <= doc.lastCell; ++i)
        doc.Thecell[i].BackColor = White;

    doc.lastCell = n;
    createCell(doc, n);

    const std::string parentCode = doc.Thecell[s].Tag;
    doc.Thecell[n].Tag = childCode(parentCode, 2);
    doc.Thecell[s].Tag = childCode(parentCode, 1);
    const std::string &frameset = doc.Thecell[s].Tag;

    Cell &kept = doc.Thecell[s];
    Cell &added = doc.Thecell[n];
    std::string opening;
    if (column) {
        kept.Width = static_cast<float>(keptSize);
        added.Width = static_cast<float>(whole) - kept.Width;
        added.Height = kept.Height;
        added.Left = kept.Left + kept.Width;
        added.Top = kept.Top;
        doc.CellAttributes[s][SlotColumnMark] = frameset + "A";
        doc.CellAttributes[n][SlotColumnMark] = frameset + "B";
        opening = "<FRAMESET COLS= ##" + frameset + ">";
    } else {
        kept.Height = static_cast<float>(keptSize);
        // The new height comes from the height before conversion, as the kept one is halved.
        added.Height = before.Height - kept.Height;
        added.Width = kept.Width;
        added.Top = kept.Top + kept.Height;
        added.Left = kept.Left;
        doc.CellAttributes[s][SlotRowMark] = frameset + "A";
        doc.CellAttributes[n][SlotRowMark] = frameset + "B";
        opening = "<FRAMESET ROWS= ##" + frameset + ">";
    }

    const std::string lines
        = opening + "\r\n" + placeholder(s) + "\r\n" + placeholder(n) + "\r\n</FRAMESET>";
    if (!replaceLine(doc.framesetSkeleton, placeholder(s), lines))
        doc.framesetSkeleton = lines;

    if (column)
        ++doc.colSplits;
    else
        ++doc.rowSplits;

    added.Visible = true;
    for (int i : {s, n}) {
        placeMarker(doc, i);
        doc.Thescroll[i].Visible = true;
    }
    doc.selectedCell = n;
    added.BackColor = doc.cellBackColor;
    doc.undoEnabled = true;
}

void UndoLastSplit(Document &doc)
{
    const int n = doc.lastCell;
    if (n <= 0 || n >= MaxCells)
        return;
    // A kept cell left 0 twips wide by a column split starts where the new cell starts, so the
    // positions alone would take it for a row split; the new cell's split mark tells the two apart.
    const bool madeByColumnSplit = !doc.CellAttributes[n][SlotColumnMark].empty();
    for (auto &slot : doc.CellAttributes[n])
        slot.clear();

    const std::string siblingCode = codeMinusOne(doc.Thecell[n].Tag);
    int sibling = -1;
    for (int i = 0; i <= doc.lastCell; ++i) {
        if (codesEqual(doc.Thecell[i].Tag, siblingCode)) {
            sibling = i;
            break;
        }
    }

    const Cell removed = doc.Thecell[n];
    destroyCell(doc, n);
    doc.lastCell = n - 1;

    // Only a damaged spec file leaves the newest cell without a sibling; then nothing grows.
    if (sibling >= 0 && sibling != n) {
        Cell &cell = doc.Thecell[sibling];
        const bool column
            = cell.Left != removed.Left || (cell.Top == removed.Top && madeByColumnSplit);
        if (column)
            cell.Width = cell.Width + removed.Width;
        else
            cell.Height = cell.Height + removed.Height;
        Marker &marker = doc.Thescroll[sibling];
        marker.Left = cell.Left + cell.Width - doc.markerWidth;
        marker.Height = cell.Height;
    }

    doc.selectedCell = doc.lastCell;
    for (int i = 0; i <= doc.lastCell; ++i)
        doc.Thecell[i].BackColor = i == doc.selectedCell ? doc.cellBackColor : White;
    doc.framesetSkeleton = doc.undoSkeleton;
    doc.undoEnabled = false;
}

} // namespace mosaica
