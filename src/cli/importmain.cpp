#include "files/safefile.h"
#include "import/frameimport.h"
#include "model/document.h"
#include "specfile/specfile.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Refused = 1;
constexpr int UsageError = 2;

// The design window of a 1024 x 768 screen at 15 twips per pixel, as the designer opens there.
constexpr float ScreenWidth = 1024 * 15;
constexpr float ScreenHeight = 768 * 15;

constexpr std::string_view Usage
    = "Usage: mosaica-import PAGE.htm [DESIGN.spc]\n"
      "Turns the frameset of an HTML page into a Mosaica design and writes its spec file to\n"
      "DESIGN.spc, or to standard output. What the design cannot carry is listed on standard\n"
      "error. Exit status: 0 imported, 1 refused or unreadable (nothing written), 2 usage.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n";

void print(std::FILE *stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

int usageError(const std::string &problem)
{
    print(stderr, "mosaica-import: " + problem + "\n");
    print(stderr, Usage);
    return UsageError;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg.front() != '-') {
            files.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            print(stdout, Usage);
            return 0;
        } else if (arg == "--version") {
            print(stdout, "mosaica-import " MOSAICA_VERSION "\n");
            return 0;
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    if (files.empty())
        return usageError("no page given");
    if (files.size() > 2)
        return usageError("too many arguments");

    const std::string &pagePath = files[0];
    std::string bytes;
    if (const std::string error = mosaica::readWholeFile(pagePath, bytes); !error.empty()) {
        print(stderr, "mosaica-import: " + pagePath + ": " + error + "\n");
        return Refused;
    }
    mosaica::Document doc;
    mosaica::startUp(doc, ScreenWidth, ScreenHeight - 300, 15, 15);
    const mosaica::ImportResult result = mosaica::importFramesetPage(doc, bytes);
    if (!result.imported) {
        print(stderr, "mosaica-import: " + pagePath + ": " + result.refusal + "\n");
        return Refused;
    }
    if (const std::string report = mosaica::importReportText(result); !report.empty())
        print(stderr, pagePath + ": " + report + "\n");

    const std::string spec = mosaica::specFileText(doc);
    if (files.size() == 2) {
        if (const std::string error = mosaica::writeFileSafely(files[1], spec); !error.empty()) {
            print(stderr, "mosaica-import: " + files[1] + ": " + error + "\n");
            return Refused;
        }
        return 0;
    }
    print(stdout, spec);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        print(stderr, "mosaica-import: cannot write to standard output\n");
        return Refused;
    }
    return 0;
}
