#include "filecommands.h"

#include "export/htmlexport.h"
#include "files/filenames.h"
#include "files/readfile.h"
#include "files/safefile.h"
#include "import/frameimport.h"
#include "layout/html5page.h"
#include "model/clearscreen.h"
#include "specfile/specfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mosaica {

namespace {

FileDialogRequest specFileDialog(const Document &doc, FileDialogKind kind)
{
    FileDialogRequest request;
    request.kind = kind;
    if (kind == FileDialogKind::Save)
        request.filters = {{"Specs (*.spc)", "*.spc"}, {"All Files (*.*)", "*.*"}};
    else
        request.filters = {{"Spec Files (*.spc)", "*.spc"}, {"All Files(*.*", "*.*"}};
    request.initialFileName = doc.specFileName;
    return request;
}

// Open and Import ask the same question before the design is replaced.
const char *const OpenQuestion
    = "Are you sure you want to open a new file without saving the current file?";

bool refuseUnstorable(const Document &doc, Desktop &desktop)
{
    const std::string problem = specFileProblem(doc);
    if (problem.empty())
        return false;
    desktop.messageBox(problem, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
    return true;
}

// Writes a page to the path chosen in its save dialog as every page is written: asks before an
// existing file is replaced, writes it whole or not at all, and shows the platform's error. False
// when the user kept the existing file.
bool writeChosenPage(Desktop &desktop, const std::string &path, const std::string &bytes)
{
    if (canOpenForReading(path) && !mayOverwriteFile(desktop))
        return false;
    const std::string error = writeFileSafely(path, bytes);
    if (!error.empty())
        desktop.messageBox(error, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
    return true;
}

void showWriteError(Desktop &desktop, const std::string &error)
{
    desktop.setScreenPointer(PointerShape::Default);
    desktop.messageBox(error, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
}

} // namespace

void saveSpec(Document &doc, Desktop &desktop)
{
    if (doc.specFileName.empty() || !doc.hasCurrentFile) {
        saveSpecAs(doc, desktop);
        return;
    }
    if (refuseUnstorable(doc, desktop))
        return;
    desktop.setScreenPointer(PointerShape::Hourglass);
    desktop.processEvents();
    if (const std::string error = WriteSpecFile(doc, doc.specFileName); !error.empty()) {
        showWriteError(desktop, error);
        return;
    }
    doc.dirty = 0;
    desktop.setScreenPointer(PointerShape::Default);
}

void saveSpecAs(Document &doc, Desktop &desktop)
{
    if (refuseUnstorable(doc, desktop))
        return;
    const auto chosen = desktop.fileDialog(specFileDialog(doc, FileDialogKind::Save));
    if (!chosen || chosen->empty())
        return;
    desktop.setScreenPointer(PointerShape::Hourglass);
    desktop.processEvents();

    const std::string path = withDefaultExtension(*chosen, ".spc");
    doc.specFileName = path;
    // Until the write succeeds, Save must not write silently to a path the caption does not show.
    setCurrentFile(doc, false);
    if (canOpenForReading(path) && !mayOverwriteFile(desktop)) {
        doc.specFileName.clear();
        desktop.setScreenPointer(PointerShape::Default);
        return;
    }
    if (const std::string error = WriteSpecFile(doc, path); !error.empty()) {
        showWriteError(desktop, error);
        return;
    }
    doc.dirty = 0;
    setCurrentFile(doc, true);
    desktop.setScreenPointer(PointerShape::Default);
}

namespace {

// Open's steps once a path is known: the refusal of pages, the reset, the reading and its outcome.
// Only a file named at start-up shows the hourglass while it is read: the window is already up and
// waits for the design, while the Open dialog has just closed under the user's eyes.
void openChosenSpec(Document &doc, Desktop &desktop, const std::string &path, bool hourglass)
{
    doc.specFileName = path;
    if (namesWebPage(path)) {
        desktop.messageBox(
            "Only files created with Mosaica and saved as spec files (*.spc) can be opened.",
            MessageButtons::Ok,
            MessageIcon::None,
            AppTitle);
        doc.specFileName.clear();
        setCurrentFile(doc, false);
        return;
    }

    ResetLayout(doc);
    if (hourglass) {
        desktop.setScreenPointer(PointerShape::Hourglass);
        desktop.processEvents();
    }
    const ReadOutcome outcome = ReadSpecFile(doc, path);
    if (hourglass)
        desktop.setScreenPointer(PointerShape::Default);
    if (outcome == ReadOutcome::Read) {
        setCurrentFile(doc, true);
        return;
    }
    // What was read stays on screen, but it is not the file: Save must ask for a name.
    doc.specFileName.clear();
    setCurrentFile(doc, false);
    if (outcome == ReadOutcome::Invalid)
        desktop.messageBox(
            invalidFileMessage(path), MessageButtons::Ok, MessageIcon::None, AppTitle);
    else
        desktop.messageBox(
            lineGuardMessage(path), MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
}

} // namespace

void openSpec(Document &doc, Desktop &desktop)
{
    if (!mayDiscardChanges(doc, desktop, OpenQuestion))
        return;
    // The design stays as it is until a file has been chosen and accepted.
    const auto chosen = desktop.fileDialog(specFileDialog(doc, FileDialogKind::Open));
    if (!chosen || chosen->empty())
        return;
    openChosenSpec(doc, desktop, *chosen, false);
}

void openSpecPath(Document &doc, Desktop &desktop, const std::string &path)
{
    if (!mayDiscardChanges(doc, desktop, OpenQuestion))
        return;
    // The caption and a later Save name the file the user meant, wherever the program runs from.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    const std::string full = absolute.string();
    // A broken link counts as missing too: there is nothing to read behind it.
    if (!std::filesystem::exists(absolute, error) && !error) {
        desktop.messageBox("The file " + full + " does not exist.",
                           MessageButtons::Ok,
                           MessageIcon::Exclamation,
                           AppTitle);
        return;
    }
    openChosenSpec(doc, desktop, full, true);
}

void importFramesetCommand(Document &doc, Desktop &desktop)
{
    if (!mayDiscardChanges(doc, desktop, OpenQuestion))
        return;
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filters = {{"Web Pages (*.htm;*.html)", "*.htm;*.html"}};
    request.title = "Import HTML Frameset";
    const auto chosen = desktop.fileDialog(request);
    if (!chosen || chosen->empty())
        return;

    const FileRead page = readRegularFile(FileOperations::current(), *chosen, MaxPageBytes);
    if (!page.error.empty()) {
        desktop.messageBox(
            *chosen + ": " + page.error, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
        return;
    }
    const ImportResult result = importFramesetPage(doc, page.bytes);
    if (!result.imported) {
        desktop.messageBox(result.refusal, MessageButtons::Ok, MessageIcon::Exclamation, AppTitle);
        return;
    }
    if (const std::string report = importReportText(result); !report.empty())
        desktop.messageBox(report, MessageButtons::Ok, MessageIcon::None, AppTitle);
}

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
    if (!writeChosenPage(desktop, path, pageFileBytes(doc)))
        doc.htmlFileName.clear();
}

void createHtmlDocument(Document &doc, Desktop &desktop)
{
    BuildHtmlDocument(doc);
    SaveHtmlFile(doc, desktop);
}

const std::vector<FileFilter> &html5FileFilters()
{
    static const std::vector<FileFilter> filters {
        {"Web Pages (*.html)", "*.html"},
        {"Web Pages (*.htm)", "*.htm"},
        {"All Files (*.*)", "*.*"},
    };
    return filters;
}

void exportHtml5Page(const Document &doc, Desktop &desktop)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = html5FileFilters();
    if (!doc.htmlFileName.empty())
        request.initialFileName
            = std::filesystem::path(doc.htmlFileName).replace_extension(".html").string();
    const std::optional<std::string> chosen = desktop.fileDialog(request);
    if (!chosen)
        return;
    desktop.processEvents();

    const std::string path = withDefaultExtension(*chosen, ".html");
    (void)writeChosenPage(desktop, path, buildHtml5Page(doc, {html5TitleOfFile(path), {}}));
}

bool mayOverwriteFile(Desktop &desktop)
{
    return desktop.messageBox("File already exists.  OK to over-write existing file?",
                              MessageButtons::OkCancel,
                              MessageIcon::Exclamation,
                              "Please Note")
        == MessageAnswer::Ok;
}

bool confirmExit(Document &doc, Desktop &desktop)
{
    return mayDiscardChanges(
        doc, desktop, "Are you sure you want exit without saving the changes?");
}

} // namespace mosaica
