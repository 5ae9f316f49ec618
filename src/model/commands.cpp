#include "commands.h"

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

bool confirmExit(Document &doc, Desktop &desktop)
{
    return mayDiscardChanges(
        doc, desktop, "Are you sure you want exit without saving the changes?");
}

bool mayOverwriteFile(Desktop &desktop)
{
    return desktop.messageBox("File already exists.  OK to over-write existing file?",
                              MessageButtons::OkCancel,
                              MessageIcon::Exclamation,
                              "Please Note")
        == MessageAnswer::Ok;
}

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
