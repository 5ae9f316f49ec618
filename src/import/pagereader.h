#pragma once

#include "layout/framepage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/**
 * What the page reader may use. An HTML parser's cost grows with the square of nesting depth and
 * of attributes on one tag, and rebuilding formatting elements can take gigabytes, so a page from
 * elsewhere is parsed in a process of its own that the system stops at these limits.
 */
struct ReaderLimits
{
    int cpuSeconds = 10; ///< processor time; at the limit the system ends the reader
    std::size_t memoryBytes = std::size_t {1024} * 1024 * 1024; ///< address space
    std::size_t stackBytes = std::size_t {8} * 1024 * 1024;
    /// time on the clock, for a machine so busy that the processor time never runs out
    int wallSeconds = 120;
};

/** The page reader program's file name. */
inline constexpr std::string_view PageReaderName = "mosaica-pagereader";

/** A page as the page reader read it, or why it could not. */
struct PageReading
{
    std::optional<FramesetPage> page;
    std::string refusal; ///< a sentence for the user when there is no page
};

/**
 * Parses a page (UTF-8 text) as parseFramesetPage does, but in the page reader, a process of its
 * own bounded by the limits above: a page that would cross one is refused as too complex to read
 * safely, naming the limit, and a fault inside the parser ends only the reader.
 */
[[nodiscard]] PageReading readFramesetPage(std::string_view utf8, const ReaderLimits &limits = {});

/** The page reader's arguments that set the limits, and the limits they set. */
std::vector<std::string> readerArguments(const ReaderLimits &limits);
std::optional<ReaderLimits> readerLimitsOf(const std::vector<std::string> &arguments);

/**
 * Where the page reader is: beside the running program (the build tree), else in the folder an
 * install puts it in, seen from the program's folder.
 */
std::string pageReaderPath();

/** The page as the reader writes it to its parent. */
std::string framesetPageBytes(const FramesetPage &page);

/** A page from framesetPageBytes; nothing when the bytes are not such a page. */
std::optional<FramesetPage> framesetPageFromBytes(std::string_view bytes);

} // namespace mosaica
