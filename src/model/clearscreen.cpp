#include "clearscreen.h"

#include "desktop.h"

namespace mosaica {

bool mayDiscardChanges(const Document &doc, Desktop &desktop, const std::string &question)
{
    // dirty is a number, not a flag: only the value 1 means unsaved changes and asks.
    return doc.dirty != 1
        || desktop.messageBox(question, MessageButtons::YesNoCancel, MessageIcon::Question, "Clear")
        == MessageAnswer::Yes;
}

void clearScreen(Document &doc, Desktop &desktop)
{
    if (!mayDiscardChanges(
            doc, desktop, "Are you sure you want to clear the screen without saving the changes?"))
        return;
    ResetLayout(doc);
    // The new design is not the file last opened or saved; Save must ask for a name.
    doc.hasCurrentFile = false;
}

} // namespace mosaica
