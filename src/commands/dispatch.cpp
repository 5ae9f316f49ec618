/*
 * Turns one command into a call of the routine that carries it out. File commands go to the spec
 * and page writers, and the three split commands go to SplitCell with the matching mode. The hints
 * and the browser preview go to the view. Only Exit's answer is passed back to the caller.
 */
#include "dispatch.h"

#include "designcommands.h"
#include "filecommands.h"
#include "model/clearscreen.h"
#include "model/mouse.h"
#include "model/split.h"
#include "viewcommands.h"

namespace mosaica {

bool runCommand(Document &doc, Desktop &desktop, MenuCommand command)
{
    endHeldPress(doc, desktop);
    switch (command) {
    case MenuCommand::NewDesign:
    case MenuCommand::ClearDesign:
        clearScreen(doc, desktop);
        break;
    case MenuCommand::OpenSpec:
        openSpec(doc, desktop);
        break;
    case MenuCommand::ImportFrameset:
        importFramesetCommand(doc, desktop);
        break;
    case MenuCommand::SaveSpec:
        saveSpec(doc, desktop);
        break;
    case MenuCommand::SaveSpecAs:
        saveSpecAs(doc, desktop);
        break;
    case MenuCommand::CreateHtml:
        createHtmlDocument(doc, desktop);
        break;
    case MenuCommand::ExportHtml5:
        exportHtml5Page(doc, desktop);
        break;
    case MenuCommand::Exit:
        // Exit's answer is returned as it stands, so an unconfirmed Exit leaves the program
        // running.
        return confirmExit(doc, desktop);
    case MenuCommand::UndoLastSplit:
        // With undo disabled the command does nothing and still returns true.
        if (doc.undoEnabled)
            UndoLastSplit(doc);
        break;
    case MenuCommand::RowSplit:
        SplitCell(doc, desktop, RowSplit);
        break;
    case MenuCommand::ColumnSplit:
        SplitCell(doc, desktop, ColumnSplit);
        break;
    case MenuCommand::ClearAll:
        SplitCell(doc, desktop, ClearAll);
        break;
    case MenuCommand::PropertiesHint:
        showPropertiesHint(desktop);
        break;
    case MenuCommand::ResizeHint:
        showResizeHint(desktop);
        break;
    case MenuCommand::PreviewInBrowser:
        previewInBrowser(doc, desktop);
        break;
    // Nothing runs here for these two; the call still returns true.
    case MenuCommand::Help:
    case MenuCommand::Preview:
        break;
    }
    return true;
}

} // namespace mosaica
