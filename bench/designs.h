#pragma once

// What the benchmarks work on: the largest design the editor makes.
#include "model/document.h"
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

} // namespace mosaica::bench
