// mosaica-export: a spec file's HTML frames page, its layout or its warnings, without a window;
// one design, many at once, or one again whenever it changes.
#include "batch.h"
#include "exportoptions.h"
#include "single.h"
#include "watch.h"

int main(int argc, char **argv)
{
    using namespace mosaica::cli;
    setProgramName("mosaica-export");
    ExportCommandLine commandLine = parseExportCommandLine(argc, argv);
    if (commandLine.action != Action::Run)
        return static_cast<int>(answer(commandLine.action, commandLine.problem, ExportUsage));
    ExportOptions &options = commandLine.options;
    if (const std::string problem = addListedDesigns(options); !problem.empty()) {
        print(stderr, problem + "\n");
        return static_cast<int>(ExitCode::Failure);
    }
    switch (options.form) {
    case Form::Batch:
        return static_cast<int>(exportBatch(options));
    case Form::Watch:
        return static_cast<int>(watchDesign(options));
    case Form::Single:
        break;
    }
    return static_cast<int>(exportSingle(options));
}
