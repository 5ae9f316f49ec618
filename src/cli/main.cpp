// mosaica-export: a spec file's HTML frames page, its layout or its warnings, without a window;
// one design, many at once, or one again whenever it changes.
#include "options.h"
#include "product.h"

int main(int argc, char **argv)
{
    using namespace mosaica::cli;
    Options options;
    if (const int done = parseArguments(argc, argv, options); done >= 0)
        return done;
    if (!options.outDir.empty())
        return exportBatch(options);
    if (options.watch)
        return watchDesign(options);
    return exportSingle(options);
}
