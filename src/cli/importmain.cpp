// mosaica-import: the frameset of an HTML page as a Mosaica design, without a window.
#include "cliio.h"
#include "files/fileoperations.h"
#include "files/safefile.h"
#include "importoptions.h"
#include "model/document.h"
#include "pageimport.h"
#include "specfile/specfile.h"

#include <string>
#include <sys/stat.h>

namespace {

using namespace mosaica::cli;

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
    mosaica::Document doc;
    if (const std::string refusal = importPageFile(doc, commandLine.page); !refusal.empty()) {
        print(stderr, refusal + "\n");
        return ExitCode::Failure;
    }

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
