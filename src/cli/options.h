#pragma once

#include "layout/layoutreport.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica::cli {

constexpr int Failure = 1;
constexpr int UsageError = 2;
constexpr int Warned = 3;

/** What the exporter makes of a design. */
enum class Product { Page, Layout, Check };

/** The command line, read. */
struct Options
{
    Product product = Product::Page;
    ViewportSize viewport {}; ///< for Product::Layout
    std::vector<std::string> files;
    std::string outDir; ///< non-empty: the batch form
    int jobs = 1;
    bool watch = false;
};

/**
 * Reads the arguments. Returns the exit status when the program is done already (--help,
 * --version, a usage error, each printed), otherwise -1 with options filled.
 */
[[nodiscard]] int parseArguments(int argc, char **argv, Options &options);

/** Writes text to a standard stream as it is. */
void print(std::FILE *stream, std::string_view text);

} // namespace mosaica::cli
