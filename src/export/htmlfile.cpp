/*
 * Builds the frames page from the layout and saves it through a file dialog. The save asks before
 * replacing a file that can already be opened for reading, writes htmlText and a CR LF through
 * writeFileSafely, and shows any error text it returns in a message box.
 */
#include "htmlfile.h"

#include "files/filenames.h"
#include "files/safefile.h"
#include "htmlexport.h"
#include "model/commands.h"
#include "model/desktop.h"

namespace mosaica {

const std::vector<FileFilter> &htmlFileFilters()
{
    static const std::vector<FileFilter> filters {
        {"Web Pages (*.htm)", "*.htm"},
        {"Web Pages (*.html)", "*.html"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

void SaveHtmlFile(Document &doc, Desktop &desktop)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = htmlFileFilters();
    request.initialFileName = doc.htmlFileName;
    const std::optional<std::string> chosen = desktop.fileDialog(request);
    if (!chosen)
        return;
    desktop.processEvents();

    const std::string path = withDefaultExtension(*chosen, ".htm");
    doc.htmlFileName = path;

    // The chosen name stays in htmlFileName even when the write fails; only declining to overwrite
    // clears it, so the next dialog then opens with no name.
    if (canOpenForReading(path) && !mayOverwriteFile(desktop)) {
        doc.htmlFileName.clear();
        return;
    }

    const std::string error = writeFileSafely(path, doc.htmlText + "\r\n");
    if (!error.empty())
        desktop.messageBox(error, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
}

void createHtmlDocument(Document &doc, Desktop &desktop)
{
    BuildHtmlDocument(doc);
    SaveHtmlFile(doc, desktop);
}

} // namespace mosaica
