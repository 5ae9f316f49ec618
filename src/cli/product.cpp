#include "product.h"

#include "export/htmlexport.h"
#include "files/fileoperations.h"
#include "files/safefile.h"
#include "layout/framelayout.h"
#include "specfile/specfile.h"

#include <unistd.h>

namespace mosaica::cli {

namespace {

// Reads a spec file ("-": standard input) into doc; false when it is not a complete valid design.
bool readDesign(Document &doc, const std::string &design)
{
    ResetLayout(doc);
    // A design cut short by the line guard would give a page that silently lacks frames.
    const ReadOutcome outcome
        = design == "-" ? readSpecDescriptor(doc, STDIN_FILENO) : ReadSpecFile(doc, design);
    return outcome == ReadOutcome::Read;
}

} // namespace

Made makeFromDesign(const std::string &design, const ExportOptions &options)
{
    Made made;
    Document doc;
    if (!readDesign(doc, design)) {
        made.problem = invalidFileMessage(design);
        return made;
    }
    switch (options.product) {
    case Product::Layout:
        made.bytes = frameRectsJson(
            layoutFrames(frameTreeOfDesign(doc), options.viewport.width, options.viewport.height));
        break;
    case Product::Check:
        for (const auto &warning : designWarnings(doc))
            made.bytes += warning + "\n";
        made.warned = !made.bytes.empty();
        break;
    case Product::Page:
        BuildHtmlDocument(doc);
        made.bytes = doc.htmlText + "\r\n";
        break;
    }
    return made;
}

std::string_view extensionOf(Product product)
{
    switch (product) {
    case Product::Layout:
        return ".json";
    case Product::Check:
        return ".txt";
    case Product::Page:
        break;
    }
    return ".htm";
}

bool refusedAsTheDesign(const std::string &design, const std::string &page)
{
    if (!isSameFile(design, page))
        return false;
    complain(page + " is the spec file itself; the page would replace the design.  Nothing was "
             + "written.");
    return true;
}

std::string writeFailure(const std::string &page, const std::string &error)
{
    return withProgramName(page + ": " + error);
}

ExitCode writeProduct(const std::string &page, const std::string &bytes)
{
    if (const std::string error = writeFileSafely(page, bytes); !error.empty()) {
        print(stderr, writeFailure(page, error) + "\n");
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace mosaica::cli
