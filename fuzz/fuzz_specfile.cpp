// Spec file bytes -> reader -> generator -> writer: nothing may crash or hang, the frame tree
// built from the design is the one its page gives the page reader, and a file that reads without
// error writes back to bytes that read to the same design.
#include "export/htmlexport.h"
#include "layout/framelayout.h"
#include "model/document.h"
#include "specfile/specfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

mosaica::Document freshDocument()
{
    mosaica::Document doc;
    mosaica::startUp(doc, 9600, 6900, 15, 15);
    mosaica::ResetLayout(doc);
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace mosaica;
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    Document doc = freshDocument();
    const ReadOutcome outcome = readSpecText(doc, bytes);
    const Document read = doc;
    BuildHtmlDocument(doc);
    const FrameNode pageTree = frameTreeOfPage(doc.htmlText);
    if (!(frameTreeOfDesign(read) == pageTree))
        std::abort(); // the design's tree is not the one its page shows
    if (const auto built = frameTreeOfSkeleton(read); built && !(*built == pageTree))
        std::abort();
    doc.htmlText.clear();
    doc.workSkeleton.clear();
    if (!(doc == read))
        std::abort(); // generation changed the design

    const std::string written = specFileText(doc);
    if (outcome != ReadOutcome::Read)
        return 0;

    // Numbers are written to seven significant digits, so the first write may round a
    // hand-written value; from then on the design must come back unchanged.
    Document again = freshDocument();
    if (readSpecText(again, written) != ReadOutcome::Read)
        std::abort();
    const std::string rewritten = specFileText(again);
    if (rewritten != written)
        std::abort();
    Document third = freshDocument();
    if (readSpecText(third, rewritten) != ReadOutcome::Read || !(third == again))
        std::abort();
    return 0;
}
