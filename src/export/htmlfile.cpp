#include "htmlfile.h"

#include "htmlexport.h"

namespace mosaica {

// Placeholder until the HTML file output lands.
void SaveHtmlFile(Document &, Desktop &) {}

void createHtmlDocument(Document &doc, Desktop &desktop)
{
    BuildHtmlDocument(doc);
    SaveHtmlFile(doc, desktop);
}

} // namespace mosaica
