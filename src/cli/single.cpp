/*
 * Runs the single form. The design is the first file, and the target is the second, or "-" for
 * standard output. A target that is the design itself is refused. Warned is returned only when
 * writing to standard output.
 */
#include "single.h"

#include "product.h"

namespace mosaica::cli {

ExitCode exportSingle(const ExportOptions &options)
{
    const std::string design(options.files[0]);
    const std::string target(options.files.size() == 2 ? options.files[1] : "-");
    const bool toFile = target != "-";
    if (toFile && design != "-" && refusedAsTheDesign(design, target))
        return ExitCode::Failure;
    const Made made = makeFromDesign(design, options, target);
    if (!made.problem.empty()) {
        print(stderr, made.problem + "\n");
        return ExitCode::Failure;
    }
    if (toFile)
        return writeProduct(target, made.bytes);
    print(stdout, made.bytes);
    return flushStandardOutput(made.warned ? ExitCode::Warned : ExitCode::Success);
}

} // namespace mosaica::cli
