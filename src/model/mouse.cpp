#include "mouse.h"

#include "desktop.h"

namespace mosaica {

// Placeholders until selection and border dragging land.
void cellMouseDown(Document &, Desktop &desktop, int, int)
{
    desktop.hideProperties();
}

void cellMouseMove(Document &, Desktop &, int, int, float, float) {}

void cellMouseUp(Document &, Desktop &, int) {}

} // namespace mosaica
