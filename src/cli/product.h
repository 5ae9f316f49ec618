#pragma once

#include "cliio.h"
#include "exportoptions.h"

#include <string>

namespace mosaica::cli {

/** A design read and made into its product: the bytes, or the line that says why not. */
struct Made
{
    std::string bytes;
    bool warned = false; ///< Product::Check found something
    std::string problem; ///< non-empty: the design could not be read; nothing was made
};

/**
 * Reads a design ("-": standard input) and makes the product the options ask for. For the HTML5
 * page a frameset page (.htm, .html) is imported instead, its report said on standard error, and
 * the page's title is, unless the options give one, the base name of page (else of the design).
 */
[[nodiscard]] Made makeFromDesign(const std::string &design,
                                  const ExportOptions &options,
                                  const std::string &page = {});

/** The extension of the product's file in the batch form, dot included. */
[[nodiscard]] std::string_view extensionOf(Product product);

/** Whether the page is the design itself under any name; then says so on standard error. */
[[nodiscard]] bool refusedAsTheDesign(const std::string &design, const std::string &page);

/** Writes the bytes to the page as a whole; on failure says why on standard error. */
[[nodiscard]] ExitCode writeProduct(const std::string &page, const std::string &bytes);

/** The message for a page that could not be written, program name included. */
[[nodiscard]] std::string writeFailure(const std::string &page, const std::string &error);

} // namespace mosaica::cli
