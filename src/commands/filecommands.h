#pragma once

#include "model/desktop.h"
#include "model/document.h"

#include <string>
#include <vector>

namespace mosaica {

/** File › Save: writes the current spec file, or runs Save As when the design has none. */
void saveSpec(Document &doc, Desktop &desktop);

/** File › Save As: asks for a path and writes the design there, asking before it replaces a file.
 */
void saveSpecAs(Document &doc, Desktop &desktop);

/** File › Open: asks for a spec file and reads it in place of the design (openSpecFile). */
void openSpec(Document &doc, Desktop &desktop);

/**
 * Opens the spec file at path as File › Open opens the file chosen in its dialog (the question
 * about unsaved changes, the refusal of pages, the reading and its message), with the hourglass
 * while it reads: the design named on the command line. A relative path is taken from the
 * current folder; a path where no file is says so in a box and leaves the design as it is.
 */
void openSpecPath(Document &doc, Desktop &desktop, const std::string &path);

/**
 * File › Import HTML Frameset…: asks before unsaved changes are thrown away, asks for the page,
 * imports it, and shows the refusal or the report. The design then has no current file.
 */
void importFramesetCommand(Document &doc, Desktop &desktop);

/** The filter of the HTML file dialog: .htm pages, .html pages, every file. */
const std::vector<FileFilter> &htmlFileFilters();

/**
 * Asks for a file name and writes htmlText and one CR LF to it, asking before an existing file
 * is replaced. A failed write reports the platform's error and leaves an earlier file as it was.
 */
void SaveHtmlFile(Document &doc, Desktop &desktop);

/** File › Create HTML Document: BuildHtmlDocument, then SaveHtmlFile. */
void createHtmlDocument(Document &doc, Desktop &desktop);

/** The filter of the HTML5 page's file dialog: .html pages, .htm pages, every file. */
const std::vector<FileFilter> &html5FileFilters();

/**
 * File › Export HTML5 Page…: asks for a file name (offering the frameset page's name with .html),
 * asks before an existing file is replaced, and writes the design's HTML5 page, titled with the
 * file's base name. A failed write reports the platform's error and leaves an earlier file as it
 * was. The design does not change.
 */
void exportHtml5Page(const Document &doc, Desktop &desktop);

/** Whether an existing file may be replaced: asks, and only OK goes on. */
[[nodiscard]] bool mayOverwriteFile(Desktop &desktop);

/** File › Exit and the close box: whether the program may end (asks when the design is unsaved). */
[[nodiscard]] bool confirmExit(Document &doc, Desktop &desktop);

} // namespace mosaica
