#pragma once

#include "model/document.h"
#include "options.h"

#include <string>

namespace mosaica::cli {

/** Reads a spec file ("-": standard input) into doc; false when it is not a complete valid design.
 */
[[nodiscard]] bool readDesign(Document &doc, const std::string &design);

/** The bytes the exporter makes of a design: its page, its layout or its warnings. */
struct Made
{
    std::string bytes;
    bool warned = false; ///< Product::Check found something
};
Made makeProduct(Document &doc, const Options &options);

/** Whether the page is the design itself under any name; then says so on standard error. */
[[nodiscard]] bool refusedAsTheDesign(const std::string &design, const std::string &page);

/** Writes text to standard output: exitCode, or Failure when it could not be written. */
[[nodiscard]] int printReport(const std::string &text, int exitCode);

/** The single form: one design to standard output or to one file. */
[[nodiscard]] int exportSingle(const Options &options);

/** The batch form: DIR/NAME.htm (.json, .txt) for every design. */
[[nodiscard]] int exportBatch(const Options &options);

/** The watch form: the page again whenever the design changes. */
[[nodiscard]] int watchDesign(const Options &options);

} // namespace mosaica::cli
