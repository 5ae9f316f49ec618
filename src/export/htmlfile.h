#pragma once

#include "model/document.h"

namespace mosaica {

class Desktop;

/** Asks for a file name and writes htmlText to it, asking before an existing file is replaced. */
void SaveHtmlFile(Document &doc, Desktop &desktop);

/** File › Create HTML Document: BuildHtmlDocument, then SaveHtmlFile. */
void createHtmlDocument(Document &doc, Desktop &desktop);

} // namespace mosaica
