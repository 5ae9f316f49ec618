#pragma once

#include "document.h"

namespace mosaica {

class Desktop;

/** Mouse buttons, as a bit set for moves. */
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

/** The values of dragEdge: the border the most recent drag moved (never set back). */
inline constexpr int NoDragEdge = 0;
inline constexpr int RightDragEdge = 1;
inline constexpr int BottomDragEdge = 2;

/** Depth of the sizing zone along a cell's right and bottom edges, twips. */
inline constexpr float SizingZone = 90;

// The mouse handlers of the cells. The window forwards every press, move, release and
// double-click on a cell as it comes; these decide which of them count. One press at a time is
// held (Document::heldPress): a release ends it only when it is of the same button on the same
// cell, and a press, a double-click or a command that comes while one is held first ends the
// held one as its release would (endHeldPress). Events for a cell that does not exist (a widget
// on its way out) are ignored.

/** Selects cell i as a press does: only it highlighted, selectedCell, and its size shown. */
void selectCell(Document &doc, int i);

/**
 * Mouse down on cell i: hides the properties dialog; in a split layout selects and highlights the
 * cell and shows its size, then opens the properties for it (right button) or records dragStart.
 */
void cellMouseDown(Document &doc, Desktop &desktop, int i, int button);

/**
 * Mouse move on cell i at (x, y) twips from its top-left corner with the buttons held: sets the
 * window's pointer from the sizing zones and, with the left button alone held since a press on
 * this cell, resizes the cell live.
 */
void cellMouseMove(Document &doc, Desktop &desktop, int i, int buttons, float x, float y);

/**
 * Mouse up of `button` on cell i: when it ends the held press, every cell on the dragged border
 * follows it; a refused release puts the layout back as it was at the press and beeps. A release
 * after a press that opened the properties dialog, or with no press of its own, does nothing.
 */
void cellMouseUp(Document &doc, Desktop &desktop, int i, int button);

/**
 * Double-click of `button` on cell i: with the left button, cell i becomes the selected cell and
 * the properties dialog opens for it (also on the unsplit cell); the release that follows moves
 * nothing. Any other button's double-click is an ordinary press.
 */
void cellMouseDoubleClick(Document &doc, Desktop &desktop, int i, int button);

/**
 * Ends the held press, if any, as its release would: the border passes, or the whole layout put
 * back when they are refused. Commands call it first, so that a drag never lives across them.
 */
void endHeldPress(Document &doc, Desktop &desktop);

/**
 * Something other than the cells took the mouse (a menu, a popup, a box, another window): the
 * held press ends as its release would, since that release will never reach the cell. A press
 * the properties dialog took is left to its own release.
 */
void mouseTakenAway(Document &doc, Desktop &desktop);

} // namespace mosaica
