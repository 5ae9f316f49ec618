#pragma once

#include "model/document.h"

#include <string>

namespace mosaica {

class Desktop;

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

/** The message for a file that Open cannot read: the path in upper case and the complaint. */
std::string invalidFileMessage(const std::string &path);

/** The message for a file whose reading stopped at the line guard. */
std::string lineGuardMessage(const std::string &path);

} // namespace mosaica
