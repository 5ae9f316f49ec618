// Page bytes -> import -> generator -> import again: nothing may crash or hang, a page either
// imports or is refused with a reason, a refusal changes nothing, and once imported the design's
// own page comes back byte for byte and its spec file reads back.
#include "export/htmlexport.h"
#include "import/frameimport.h"
#include "model/document.h"
#include "specfile/specfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

mosaica::Document startedDocument()
{
    mosaica::Document doc;
    mosaica::startUp(doc, 9600, 6900, 15, 15);
    return doc;
}

std::string pageOf(mosaica::Document doc)
{
    mosaica::BuildHtmlDocument(doc);
    return doc.htmlText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace mosaica;
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    Document doc = startedDocument();
    const Document before = doc;
    const ImportResult result = importFramesetPage(doc, bytes);
    if (!result.imported) {
        if (result.refusal.empty() || !(doc == before))
            std::abort();
        return 0;
    }
    if (doc.lastCell + 1 != result.frames || result.frames > MaxCells
        || !specFileProblem(doc).empty())
        std::abort();

    Document opened = startedDocument();
    ResetLayout(opened);
    if (readSpecText(opened, specFileText(doc)) != ReadOutcome::Read)
        std::abort();

    // A design of one cell writes no frameset, so only split designs come back.
    const std::string page = pageOf(doc);
    if (result.frames < 2)
        return 0;
    Document again = startedDocument();
    if (!importFramesetPage(again, page).imported || pageOf(again) != page)
        std::abort();
    return 0;
}
