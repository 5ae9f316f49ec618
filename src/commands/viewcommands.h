#pragma once

#include "model/document.h"

#include <chrono>
#include <string>

namespace mosaica {

class Desktop;

/**
 * Shows the design's page in the desktop's browser: writes the page, exactly as Create HTML
 * Document writes it, into a fresh temporary folder, with a copy of each frame's source that
 * exists beside the user's HTML document (or spec file) and a placeholder page for each one
 * that does not, then opens it. The user's files are only read. A failure, also a browser that
 * cannot be started, shows a message box and leaves no folder. Returns the page's path, or an
 * empty text when nothing was opened.
 */
std::string previewInBrowser(const Document &doc, Desktop &desktop);

/** Removes the temporary folders Preview in Browser made in this run: the program is ending. */
void removePreviewFolders();

/**
 * Removes the preview folders in the system's temporary folder that nothing changed for longer
 * than `age`: left behind by a run that did not end normally. Links are never followed.
 */
void removeStalePreviewFolders(std::chrono::seconds age);

/** How old a left-behind preview folder is before the next start removes it. */
inline constexpr std::chrono::hours StalePreviewAge {24};

} // namespace mosaica
