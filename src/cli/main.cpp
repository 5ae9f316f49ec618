#include "export/htmlexport.h"
#include "files/safefile.h"
#include "model/document.h"
#include "specfile/speccommands.h"
#include "specfile/specfile.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Failure = 1;
constexpr int UsageError = 2;

constexpr std::string_view Usage
    = "Usage: mosaica-export DESIGN.spc [PAGE.htm]\n"
      "Writes the HTML frames page of a Mosaica spec file to PAGE.htm, or to standard output.\n"
      "A DESIGN.spc of - is read from standard input, a PAGE.htm of - is standard output.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n";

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
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.empty() || arg.front() != '-' || arg == "-") {
            files.emplace_back(arg);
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
    if (files.size() > 2)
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

    mosaica::BuildHtmlDocument(doc);
    const std::string page = doc.htmlText + "\r\n";
    if (files.size() == 2 && files[1] != "-") {
        if (const std::string error = mosaica::writeFileSafely(files[1], page); !error.empty()) {
            print(stderr, "mosaica-export: " + files[1] + ": " + error + "\n");
            return Failure;
        }
        return 0;
    }
    print(stdout, page);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        print(stderr, "mosaica-export: cannot write to standard output\n");
        return Failure;
    }
    return 0;
}
