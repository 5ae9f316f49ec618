#include "product.h"

#include "export/htmlexport.h"
#include "files/fileoperations.h"
#include "files/safefile.h"
#include "layout/framelayout.h"
#include "specfile/speccommands.h"
#include "specfile/specfile.h"

#include <unistd.h>

namespace mosaica::cli {

bool readDesign(Document &doc, const std::string &design)
{
    ResetLayout(doc);
    // A design cut short by the line guard would give a page that silently lacks frames.
    const ReadOutcome outcome
        = design == "-" ? readSpecDescriptor(doc, STDIN_FILENO) : ReadSpecFile(doc, design);
    return outcome == ReadOutcome::Read;
}

Made makeProduct(Document &doc, const Options &options)
{
    Made made;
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

bool refusedAsTheDesign(const std::string &design, const std::string &page)
{
    if (!isSameFile(design, page))
        return false;
    print(stderr,
          "mosaica-export: " + page + " is the spec file itself; the page would replace the "
              + "design.  Nothing was written.\n");
    return true;
}

int printReport(const std::string &text, int exitCode)
{
    print(stdout, text);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        print(stderr, "mosaica-export: cannot write to standard output\n");
        return Failure;
    }
    return exitCode;
}

int exportSingle(const Options &options)
{
    const bool toFile = options.files.size() == 2 && options.files[1] != "-";
    if (toFile && options.files[0] != "-" && refusedAsTheDesign(options.files[0], options.files[1]))
        return Failure;
    Document doc;
    if (!readDesign(doc, options.files[0])) {
        print(stderr, invalidFileMessage(options.files[0]) + "\n");
        return Failure;
    }
    const Made made = makeProduct(doc, options);
    if (toFile) {
        const std::string &page = options.files[1];
        if (const std::string error = writeFileSafely(page, made.bytes); !error.empty()) {
            print(stderr, "mosaica-export: " + page + ": " + error + "\n");
            return Failure;
        }
        return 0;
    }
    return printReport(made.bytes, made.warned ? Warned : 0);
}

} // namespace mosaica::cli
