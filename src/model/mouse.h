#pragma once

#include "document.h"

namespace mosaica {

class Desktop;

/** Mouse buttons, as a bit set for moves. */
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

/** Mouse down on cell i: selects and highlights it; the right button opens the properties. */
void cellMouseDown(Document &doc, Desktop &desktop, int i, int button);

/** Mouse move on cell i at (x, y) twips from its top-left corner, with the buttons held. */
void cellMouseMove(Document &doc, Desktop &desktop, int i, int buttons, float x, float y);

/** Mouse up on cell i: the cells on the dragged border follow it. */
void cellMouseUp(Document &doc, Desktop &desktop, int i);

} // namespace mosaica
