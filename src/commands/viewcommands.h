#pragma once

#include "model/document.h"

#include <string>

namespace mosaica {

class Desktop;

/**
 * Shows the design's page in the desktop's browser: writes the page, exactly as Create HTML
 * Document writes it, into a fresh temporary folder, with a copy of each frame's source that
 * exists beside the user's HTML document (or spec file) and a placeholder page for each one
 * that does not, then opens it. The user's files are only read. A failure shows a message box.
 * Returns the page's path, or an empty text when nothing was opened.
 */
std::string previewInBrowser(const Document &doc, Desktop &desktop);

} // namespace mosaica
