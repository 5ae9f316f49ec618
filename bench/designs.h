#pragma once

// What the benchmarks work on: the largest design the editor makes.
#include "model/document.h"
#include "model/keyboard.h"
#include "model/quietdesktop.h"
#include "model/split.h"

#include <string>

namespace mosaica::bench {

/** 51 cells, made by splitting the largest cell, rows and columns in turn, each with a URL. */
inline Document fullDesign()
{
    Document doc;
    startUp(doc, 1'000'000, 1'000'000, 15, 15);
    QuietDesktop desktop(MessageAnswer::Yes);
    while (doc.lastCell < MaxCells - 1) {
        int widest = 0;
        for (int i = 1; i <= doc.lastCell; ++i)
            if (doc.Thecell[i].Width * doc.Thecell[i].Height
                > doc.Thecell[widest].Width * doc.Thecell[widest].Height)
                widest = i;
        doc.selectedCell = widest;
        SplitCell(doc, desktop, doc.lastCell % 2 ? RowSplit : ColumnSplit);
        doc.CellAttributes[doc.lastCell][SlotUrl] = "page " + std::to_string(doc.lastCell) + ".htm";
    }
    return doc;
}

/**
 * fullDesign with its borders moved by different amounts, so that no two framesets share a list
 * of sizes: writers may not profit from the halves that splitting alone leaves.
 */
inline Document variedDesign()
{
    Document doc = fullDesign();
    QuietDesktop desktop(MessageAnswer::Yes);
    for (int i = 0; i <= doc.lastCell; ++i) {
        selectCellFromKeyboard(doc, i);
        // Its right and bottom borders, by up to three tenths of its size either way; a cell on
        // the window's edge has no border there to move.
        const int share = (i * 37) % 61 - 30;
        moveBorderFromKeyboard(
            doc, desktop, DesignKey::Right, static_cast<int>(doc.Thecell[i].Width * share / 100));
        moveBorderFromKeyboard(
            doc, desktop, DesignKey::Down, static_cast<int>(doc.Thecell[i].Height * -share / 100));
    }
    return doc;
}

} // namespace mosaica::bench
