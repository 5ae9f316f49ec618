#pragma once

#include "model/document.h"
#include "model/split.h"
#include "support/fakedesktop.h"

#include <initializer_list>

namespace mosaica::testing {

/** A started document whose cell 0 is 8715 x 4320 twips at (0, 450), at 15 twips per pixel. */
inline Document startedDocument()
{
    Document doc;
    startUp(doc, 8715 + 120, 4320 + 1200, 15, 15);
    return doc;
}

/** One split of a test layout: select `cell`, then split it. */
struct SplitStep
{
    int cell;
    SplitKind kind;
};

/** The document after the splits, in order, each as the toolbar makes it. */
inline Document splitSteps(Document doc, std::initializer_list<SplitStep> steps)
{
    FakeDesktop desktop;
    for (const SplitStep &step : steps) {
        doc.selectedCell = step.cell;
        SplitCell(doc, desktop, step.kind);
    }
    return doc;
}

/** Worked example 1: cell 0 split into columns, then cell 1 into rows (0 | 1 over 2). */
inline Document workedExampleOne()
{
    return splitSteps(startedDocument(), {{0, ColumnSplit}, {1, RowSplit}});
}

/**
 * Worked example 2: example 1 with the border between cells 1 and 2 dragged down by 1080 twips,
 * Borders cleared and the properties of the three cells set.
 */
inline Document workedExampleTwo()
{
    Document doc = workedExampleOne();
    doc.Thecell[1].Height = 3240;
    doc.Thecell[2].Top = 3690;
    doc.Thecell[2].Height = 1080;
    for (int i : {1, 2})
        placeMarker(doc, i);
    doc.Borderbox = 0;
    doc.CellAttributes[0] = {"", "Frame1", "", "", "290", "0", "1A", "", "0", "0", "0"};
    doc.CellAttributes[1] = {"", "Frame2", "", "10", "0", "0", "1B", "21A", "0", "0", "0"};
    doc.CellAttributes[2] = {"news.htm", "main", "8", "", "0", "0", "", "21B", "1", "2", "1"};
    doc.Thescroll[2].Visible = false; // Scroll Bar "No"
    return doc;
}

} // namespace mosaica::testing
