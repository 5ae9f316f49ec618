#pragma once

#include <string>

namespace mosaica {

/**
 * The help file F1 opens, set at start-up: `<folder>/<name>.hlp` beside the program when it is
 * there (the build folder, or an install that keeps it beside the program), else the same name in
 * `installedFolder`, a folder given relative to the program's (as an install puts it under
 * share/). When neither file exists, the file beside the program, so that the message that it
 * cannot be opened names the place the program looked first.
 */
std::string helpFilePath(const std::string &programFolder,
                         const std::string &programName,
                         const std::string &installedFolder);

} // namespace mosaica
