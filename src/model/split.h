#pragma once

#include "document.h"

namespace mosaica {

class Desktop;

enum SplitKind : int { RowSplit = 0, ColumnSplit = 1, ClearAll = 2 };

/** Splits the selected cell into two rows (kind 0) or two columns (kind 1); kind 2 clears. */
void SplitCell(Document &doc, Desktop &desktop, int kind);

/** Joins the cell made by the most recent split back into its sibling. */
void UndoLastSplit(Document &doc);

} // namespace mosaica
