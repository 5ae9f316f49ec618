#include "single.h"

#include "product.h"

namespace mosaica::cli {

ExitCode exportSingle(const ExportOptions &options)
{
    const std::string &design = options.files[0];
    const bool toFile = options.files.size() == 2 && options.files[1] != "-";
    if (toFile && design != "-" && refusedAsTheDesign(design, options.files[1]))
        return ExitCode::Failure;
    const Made made = makeFromDesign(design, options);
    if (!made.problem.empty()) {
        print(stderr, made.problem + "\n");
        return ExitCode::Failure;
    }
    if (toFile)
        return writeProduct(options.files[1], made.bytes);
    print(stdout, made.bytes);
    return flushStandardOutput(made.warned ? ExitCode::Warned : ExitCode::Success);
}

} // namespace mosaica::cli
