#include "product.h"

#include "export/htmlexport.h"
#include "files/fileoperations.h"
#include "files/linereader.h"
#include "files/readfile.h"
#include "files/safefile.h"
#include "layout/framelayout.h"
#include "layout/html5page.h"
#include "pageimport.h"
#include "specfile/specfile.h"
#include "text/text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace mosaica::cli {

namespace {

// Why a design could not be opened, said after the usual message, or the program's own trouble.
std::string unreadable(const std::string &design, int error)
{
    // Too many open files or no memory is the program's trouble, never the design's.
    if (error == EMFILE || error == ENFILE || error == ENOMEM)
        return withProgramName("cannot read " + design + ": " + std::strerror(error));
    // openRegularFile refuses a pipe or a device with EINVAL.
    const std::string cause = error == EISDIR ? "Is a folder"
        : error == EINVAL                     ? "Not a regular file"
                                              : std::strerror(error);
    return invalidFileMessage(design) + " (" + cause + ")";
}

// Whether the HTML5 exporter takes the file for a frameset page to import, not a spec file.
bool isFramesetPageName(const std::string &file)
{
    const std::string extension = asciiLowerCase(std::filesystem::path(file).extension().string());
    return extension == ".htm" || extension == ".html";
}

// The HTML5 page's title: the one given, else the base name of the page file, else the design's.
std::string
html5Title(const ExportOptions &options, const std::string &design, const std::string &page)
{
    if (!options.title.empty())
        return options.title;
    const std::string &named = !page.empty() && page != "-" ? page : design;
    return named == "-" ? std::string() : std::filesystem::path(named).stem().string();
}

} // namespace

Made makeFromDesign(const std::string &design,
                    const ExportOptions &options,
                    const std::string &page)
{
    Made made;
    Document doc;
    if (options.product == Product::Html5 && design != "-" && isFramesetPageName(design)) {
        made.problem = importPageFile(doc, design);
        if (made.problem.empty())
            made.bytes = buildHtml5Page(doc, {html5Title(options, design, page), options.lang});
        return made;
    }
    ResetLayout(doc);
    ReadOutcome outcome = ReadOutcome::Read;
    if (design == "-") {
        outcome = readSpecDescriptor(doc, STDIN_FILENO);
    } else {
        const FileDescriptor file = openRegularFile(FileOperations::current(), design);
        if (!file.isOpen()) {
            made.problem = unreadable(design, errno);
            return made;
        }
        outcome = readSpecDescriptor(doc, file.get());
    }
    // A design cut short by the line guard would give a page that silently lacks frames.
    if (outcome != ReadOutcome::Read) {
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
        made.bytes = pageFileBytes(doc);
        break;
    case Product::Html5:
        made.bytes = buildHtml5Page(doc, {html5Title(options, design, page), options.lang});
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
    case Product::Html5:
        return ".html";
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
