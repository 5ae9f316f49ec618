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

/** File › Open: asks for a spec file and reads it in place of the design. */
void openSpec(Document &doc, Desktop &desktop);

/** The message for a file that Open cannot read: the path in upper case and the complaint. */
std::string invalidFileMessage(const std::string &path);

} // namespace mosaica
