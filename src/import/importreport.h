#pragma once

#include "import/importshape.h"
#include "layout/framepage.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mosaica {

/** The most items an import report lists in one line before it counts the rest. */
inline constexpr std::size_t MaxListedItems = 8;

/** The most lines of one kind, one frame each, before the report counts the rest. */
inline constexpr std::size_t MaxLinesPerKind = 3;

/** The most characters of a value or name the report quotes. */
inline constexpr std::size_t MaxQuotedLength = 60;

/** Text as the report quotes it: in double quotes, cut after MaxQuotedLength bytes with "…". */
std::string quotedForReport(std::string_view text);

/** Text cut as quotedForReport cuts it, without the quotes. */
std::string shortenedForReport(std::string_view text);

/**
 * Items as "a", "a and b", "a, b and c", the first MaxListedItems of a longer list followed by
 * "and N more" (or by "and N " + more, when more names the rest).
 */
std::string listedForReport(const std::vector<std::string> &items, std::string_view more = "more");

/** A count with its noun, as "1 frame", "2 frames" (the count alone when noun is empty). */
std::string countedForReport(long long count, std::string_view noun);

/** Frame numbers as "frame 1", "frames 1 and 2", listed as listedForReport lists them. */
std::string framesListedForReport(const std::vector<int> &numbers);

/**
 * Report lines that come once per frame, grouped by kind: each kind keeps its first
 * MaxLinesPerKind lines, and one more line counts the frames left out.
 */
class FrameLines
{
public:
    /** Adds the line of one frame; lines of a kind share what it says, not the frame. */
    void add(std::string_view kind, std::string line);

    /** Appends the lines, kinds in the order first added, to report. */
    void appendTo(std::vector<std::string> &report) const;

private:
    struct Kind
    {
        std::string name;
        std::vector<std::string> lines;
        std::size_t more = 0;
    };
    std::vector<Kind> m_kinds;
};

/** Every BORDER value the page's framesets give. */
[[nodiscard]] std::set<int> framesetBorders(const PageNode &outermost);

/**
 * Appends to report what the page holds that the design has no place for: frames and entries
 * beyond ROWS and COLS, attributes without a slot, BORDER values other than the design's
 * (`borders`: its Borders setting), NOFRAMES, the title and the other elements of HEAD.
 */
void reportLeftOut(const FramesetPage &page,
                   const ImportShape &shape,
                   bool borders,
                   std::vector<std::string> &report);

} // namespace mosaica
