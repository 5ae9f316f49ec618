// mosaica-import: the frameset of an HTML page as a Mosaica design, without a window.
#include "cliio.h"
#include "files/fileoperations.h"
#include "files/readfile.h"
#include "files/safefile.h"
#include "import/frameimport.h"
#include "importoptions.h"
#include "model/document.h"
#include "specfile/specfile.h"

#include <string>
#include <sys/stat.h>

namespace {

using namespace mosaica::cli;

// The main window of a 1024 x 768 screen at 15 twips per pixel, as the designer opens there:
// the screen's width, and its height less 300 twips (see mainWindowPlacement).
constexpr float WindowWidth = 1024 * 15;
constexpr float WindowHeight = 768 * 15 - 300;

// Whether the design may be written where the command line says; says why not otherwise.
bool mayWriteDesign(const ImportCommandLine &commandLine)
{
    const std::string &design = *commandLine.design;
    if (mosaica::isSameFile(commandLine.page, design)) {
        complain(design + " is the page itself; the design would replace the page.  Nothing was "
                 + "written.");
        return false;
    }
    struct ::stat info
    {
    };
    // A link that leads nowhere is a file too: writing would make its target.
    if (!commandLine.force
        && mosaica::FileOperations::current().lstat(design.c_str(), &info) == 0) {
        complain(design + " exists already; give --force to replace it.  Nothing was written.");
        return false;
    }
    return true;
}

ExitCode importPage(const ImportCommandLine &commandLine)
{
    if (commandLine.design && !mayWriteDesign(commandLine))
        return ExitCode::Failure;
    const std::string &pagePath = commandLine.page;
    const mosaica::FileRead page
        = mosaica::readRegularFile(mosaica::FileOperations::current(), pagePath, mosaica::MaxPageBytes);
    if (!page.error.empty()) {
        complain(pagePath + ": " + page.error);
        return ExitCode::Failure;
    }
    mosaica::Document doc;
    mosaica::startUp(doc, WindowWidth, WindowHeight, 15, 15);
    const mosaica::ImportResult result = mosaica::importFramesetPage(doc, page.bytes);
    if (!result.imported) {
        complain(pagePath + ": " + result.refusal);
        return ExitCode::Failure;
    }
    if (const std::string report = mosaica::importReportText(result); !report.empty())
        print(stderr, pagePath + ": " + report + "\n");

    const std::string spec = mosaica::specFileText(doc);
    if (commandLine.design) {
        if (const std::string error = mosaica::writeFileSafely(*commandLine.design, spec);
            !error.empty()) {
            complain(*commandLine.design + ": " + error);
            return ExitCode::Failure;
        }
        return ExitCode::Success;
    }
    print(stdout, spec);
    return flushStandardOutput(ExitCode::Success);
}

} // namespace

int main(int argc, char **argv)
{
    setProgramName("mosaica-import");
    const ImportCommandLine commandLine = parseImportCommandLine(argc, argv);
    if (commandLine.action != Action::Run)
        return static_cast<int>(answer(commandLine.action, commandLine.problem, ImportUsage));
    return static_cast<int>(importPage(commandLine));
}
