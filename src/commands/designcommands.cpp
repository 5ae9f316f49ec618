/*
 * Shows the two Design menu hints as message boxes titled AppTitle on the given desktop. Each has
 * only an OK button, and neither reads the box's answer.
 */
#include "designcommands.h"

#include "model/desktop.h"

namespace mosaica {

void showPropertiesHint(Desktop &desktop)
{
    desktop.messageBox("Select the frame by clicking on it, then press the right mouse button.",
                       MessageButtons::Ok,
                       MessageIcon::Exclamation,
                       AppTitle);
}

void showResizeHint(Desktop &desktop)
{
    desktop.messageBox("The cells can be re-sized by drag action.  Point the mouse to the left or "
                       "bottom edge of the cell, and move the border while holding down the left "
                       "mouse button.",
                       MessageButtons::Ok,
                       MessageIcon::None,
                       AppTitle);
}

} // namespace mosaica
