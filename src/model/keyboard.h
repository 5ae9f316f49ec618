#pragma once

#include "document.h"

#include <string>

namespace mosaica {

class Desktop;

/** The keys the design area acts on. */
enum class DesignKey { Left, Right, Up, Down, Home, End, Enter };

/** Modifier keys held with a key, as a bit set. */
enum KeyModifier : int { NoModifier = 0, ShiftModifier = 1, AltModifier = 2, ControlModifier = 4 };

/** Pixels an Alt+arrow moves a border, and Shift+Alt+arrow or Ctrl+Shift+arrow. */
inline constexpr int BorderStep = 1;
inline constexpr int LargeBorderStep = 10;

/**
 * The cell across cell i's edge in the arrow's direction: of the cells beyond that edge that
 * overlap cell i's side, the nearest, then the one overlapping the most of it, then the one
 * further up or left, then the lowest index. -1 when there is none.
 */
int neighbourCell(const Document &doc, int i, DesignKey arrow);

/** The cell in the layout's top-left corner (Home) or bottom-right corner (End). */
int cornerCell(const Document &doc, DesignKey corner);

/**
 * Selects cell i from the keyboard as a click selects it (highlight and size readout), with
 * nothing a click does to the borders: no drag start, no border pass, dirty unchanged.
 */
void selectCellFromKeyboard(Document &doc, int i);

/**
 * Moves the selected cell's right border (Left, Right) or bottom border (Up, Down) by `pixels`
 * screen pixels as one whole mouse drag: the press, the move to the new size, the release. A
 * border that may not be dragged and every refusal of the drag beep once and leave the document
 * exactly as it was.
 */
void moveBorderFromKeyboard(Document &doc, Desktop &desktop, DesignKey arrow, int pixels);

/**
 * A key pressed while the design area has the keyboard: arrows select the neighbour, Home and End
 * the corner cells, Alt+arrows (with Shift, ten times as far; Ctrl+Shift+arrows likewise) move
 * a border, Enter opens the
 * properties of the selected cell as a double-click does. Returns whether the key was used.
 */
bool designAreaKey(Document &doc, Desktop &desktop, DesignKey key, int modifiers);

/** The name a screen reader gives cell i: its frame name, or "Frame" and its number. */
std::string cellAccessibleName(const Document &doc, int i);

/** What a screen reader says of cell i beyond its name: its source page and size in pixels. */
std::string cellAccessibleDescription(const Document &doc, int i);

} // namespace mosaica
