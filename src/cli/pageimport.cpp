#include "pageimport.h"

#include "cliio.h"
#include "files/fileoperations.h"
#include "files/readfile.h"
#include "import/frameimport.h"

namespace mosaica::cli {

namespace {

// The main window of a 1024 x 768 screen at 15 twips per pixel, as the designer opens there:
// the screen's width, and its height less 300 twips (see mainWindowPlacement).
constexpr float WindowWidth = 1024 * 15;
constexpr float WindowHeight = 768 * 15 - 300;

} // namespace

std::string importPageFile(Document &doc, const std::string &page)
{
    const FileRead read = readRegularFile(FileOperations::current(), page, MaxPageBytes);
    if (!read.error.empty())
        return withProgramName(page + ": " + read.error);
    startUp(doc, WindowWidth, WindowHeight, 15, 15);
    const ImportResult result = importFramesetPage(doc, read.bytes);
    if (!result.imported)
        return withProgramName(page + ": " + result.refusal);
    if (const std::string report = importReportText(result); !report.empty())
        print(stderr, page + ": " + report + "\n");
    return {};
}

} // namespace mosaica::cli
