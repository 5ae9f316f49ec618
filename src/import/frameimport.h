#pragma once

#include "import/pagereader.h"
#include "model/document.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** How an import ended. */
struct ImportResult
{
    bool imported = false;
    std::string refusal; ///< why nothing was imported (empty when imported)
    std::vector<std::string> report; ///< what the design could not carry, one sentence each
    int frames = 0; ///< the cells the design got
    bool approximated = false; ///< some frame lies elsewhere than a browser puts it
    std::string encoding; ///< the encoding the page was read in
};

/** The largest page an import reads. */
inline constexpr std::size_t MaxPageBytes = std::size_t {16} * 1024 * 1024;

/**
 * Replaces the design by the outermost frameset of a page (its bytes as read from the file).
 * The design is built by splitting cells as the user would, so its skeleton, path codes and
 * split marks are the ones SplitCell makes; sizes become fixed sizes where the page Mosaica
 * writes puts them back in the same place, and cell geometry laid out as a browser lays out the
 * page at the design window's size otherwise. A refused page leaves the document unchanged. The
 * page is parsed by the page reader within the limits given.
 */
[[nodiscard]] ImportResult
importFramesetPage(Document &doc, std::string_view pageBytes, const ReaderLimits &limits = {});

/** The report as one text for a message box or standard error, or empty text when empty. */
std::string importReportText(const ImportResult &result);

} // namespace mosaica
