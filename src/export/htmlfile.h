#pragma once

#include "model/desktop.h"
#include "model/document.h"

#include <string>
#include <vector>

namespace mosaica {

/** The filter of the HTML file dialog: .htm pages, .html pages, every file. */
const std::vector<FileFilter> &htmlFileFilters();

/**
 * Asks for a file name and writes htmlText and one CR LF to it, asking before an existing file
 * is replaced. A failed write reports the platform's error and leaves an earlier file as it was.
 */
void SaveHtmlFile(Document &doc, Desktop &desktop);

/** File › Create HTML Document: BuildHtmlDocument, then SaveHtmlFile. */
void createHtmlDocument(Document &doc, Desktop &desktop);

} // namespace mosaica
