#pragma once

#include "document.h"

namespace mosaica {

class Desktop;

enum SplitKind : int { RowSplit = 0, ColumnSplit = 1, ClearAll = 2 };

/** Splits the selected cell into two rows or two columns; ClearAll clears the design instead. */
void SplitCell(Document &doc, Desktop &desktop, SplitKind kind);

/** Joins the cell made by the most recent split back into its sibling. */
void UndoLastSplit(Document &doc);

} // namespace mosaica
