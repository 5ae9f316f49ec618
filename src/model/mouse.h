#pragma once

#include "document.h"

namespace mosaica {

class Desktop;

/** Mouse buttons, as a bit set for moves. */
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

/** Depth of the sizing zone along a cell's right and bottom edges, twips. */
inline constexpr float SizingZone = 90;

/**
 * Mouse down on cell i: hides the properties dialog; in a split layout selects and highlights the
 * cell and shows its size, then opens the properties for it (right button) or records dragStart.
 */
void cellMouseDown(Document &doc, Desktop &desktop, int i, int button);

/**
 * Mouse move on cell i at (x, y) twips from its top-left corner with the buttons held: sets the
 * window's pointer from the sizing zones and, with the left button alone, resizes the cell live.
 */
void cellMouseMove(Document &doc, Desktop &desktop, int i, int buttons, float x, float y);

/**
 * Mouse up on cell i: every cell on the dragged border follows it; a refused release puts the
 * layout back as it was before the drag and beeps.
 */
void cellMouseUp(Document &doc, Desktop &desktop, int i);

} // namespace mosaica
