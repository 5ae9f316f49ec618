#include "export/htmlexport.h"
#include "layout/framelayout.h"
#include "layout/layoutreport.h"
#include "files/safefile.h"
#include "model/document.h"
#include "specfile/speccommands.h"
#include "specfile/specfile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Failure = 1;
constexpr int UsageError = 2;
constexpr int Warned = 3;

constexpr std::string_view Usage
    = "Usage: mosaica-export DESIGN.spc [PAGE.htm]\n"
      "       mosaica-export --layout WIDTHxHEIGHT DESIGN.spc\n"
      "       mosaica-export --check DESIGN.spc\n"
      "Writes the HTML frames page of a Mosaica spec file to PAGE.htm, or to standard output.\n"
      "A DESIGN.spc of - is read from standard input, a PAGE.htm of - is standard output.\n"
      "\n"
      "  --layout WIDTHxHEIGHT  print, as JSON, where a browser puts each frame of the page\n"
      "                         in a window of that many CSS pixels\n"
      "  --check                print what will go wrong with the page, one warning a line;\n"
      "                         exit 3 when there is any\n"
      "  --help                 show this help and exit\n"
      "  --version              show the version and exit\n";

void print(std::FILE *stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

std::string standardInput()
{
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

// Prints a report to standard output; exitCode unless the output could not be written.
int printReport(const std::string &text, int exitCode)
{
    print(stdout, text);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        print(stderr, "mosaica-export: cannot write to standard output\n");
        return Failure;
    }
    return exitCode;
}

// The layout of the design's page at a viewport, as JSON.
int printLayout(const mosaica::Document &doc, mosaica::ViewportSize viewport)
{
    const auto rects = mosaica::layoutFrames(mosaica::frameTreeOfDesign(doc), viewport.width,
                                             viewport.height);
    return printReport(mosaica::frameRectsJson(rects), 0);
}

// The design's warnings, one a line; Warned when there is any.
int printWarnings(const mosaica::Document &doc)
{
    std::string text;
    const auto warnings = mosaica::designWarnings(doc);
    for (const auto &warning : warnings)
        text += warning + "\n";
    return printReport(text, warnings.empty() ? 0 : Warned);
}

int usageError(const std::string &problem)
{
    print(stderr, "mosaica-export: " + problem + "\n");
    print(stderr, Usage);
    return UsageError;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    std::optional<mosaica::ViewportSize> layoutViewport;
    bool check = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg.front() != '-' || arg == "-") {
            files.emplace_back(arg);
        } else if (arg == "--layout" || arg.substr(0, 9) == "--layout=") {
            std::string_view size = arg.substr(std::min<std::size_t>(arg.size(), 9));
            if (arg == "--layout") {
                if (i + 1 >= argc)
                    return usageError("--layout needs a size WIDTHxHEIGHT");
                size = argv[++i];
            }
            layoutViewport = mosaica::parseViewportSize(size);
            if (!layoutViewport)
                return usageError("invalid size " + std::string(size)
                                  + " for --layout (expected WIDTHxHEIGHT, each 1 to "
                                  + std::to_string(mosaica::MaxViewportSide) + ")");
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            print(stdout, Usage);
            return 0;
        } else if (arg == "--version") {
            print(stdout, "mosaica-export " MOSAICA_VERSION "\n");
            return 0;
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    if (files.empty())
        return usageError("no spec file given");
    if (layoutViewport && check)
        return usageError("--layout and --check cannot be combined");
    if (files.size() > ((layoutViewport || check) ? 1 : 2))
        return usageError("too many arguments");

    const std::string &design = files[0];
    mosaica::Document doc;
    mosaica::ResetLayout(doc);
    // A design cut short by the line guard would give a page that silently lacks frames.
    const mosaica::ReadOutcome outcome = design == "-" ? mosaica::readSpecText(doc, standardInput())
                                                       : mosaica::ReadSpecFile(doc, design);
    if (outcome != mosaica::ReadOutcome::Read) {
        print(stderr, mosaica::invalidFileMessage(design) + "\n");
        return Failure;
    }

    if (layoutViewport)
        return printLayout(doc, *layoutViewport);
    if (check)
        return printWarnings(doc);

    mosaica::BuildHtmlDocument(doc);
    const std::string page = doc.htmlText + "\r\n";
    if (files.size() == 2 && files[1] != "-") {
        if (const std::string error = mosaica::writeFileSafely(files[1], page); !error.empty()) {
            print(stderr, "mosaica-export: " + files[1] + ": " + error + "\n");
            return Failure;
        }
        return 0;
    }
    return printReport(page, 0);
}
