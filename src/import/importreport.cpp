/*
 * Builds the plain-English lines of an import report. Small formatters cut, quote, count and list
 * values, each with a cap (MaxQuotedLength, MaxListedItems). FrameLines gathers per-frame lines by
 * kind and keeps at most MaxLinesPerKind of each before appendTo writes them. reportLeftOut walks
 * the page's frameset tree for frames, entries, attributes, BORDER values and head content the
 * design cannot hold. framesetBorders is shared with reportCheck.
 */
#include "importreport.h"

#include "text/text.h"

#include <algorithm>
#include <map>

namespace mosaica {

namespace {

// Attribute names with the elements that carry them, as "ID on 2 frames, TITLE on 1 frame"; a
// count in parentheses would read as a value.
std::string attributesOn(const std::map<std::string, int> &counts, const std::string &element)
{
    std::vector<std::string> items;
    items.reserve(counts.size());
    // The map is ordered, so attributes come out sorted by their stored name. Beyond
    // MaxListedItems the rest are counted as "other attributes".
    for (const auto &[name, count] : counts)
        items.push_back(shortenedForReport(asciiUpperCase(name)) + " on "
                        + countedForReport(count, element));
    return listedForReport(items, "other attributes");
}

void collectUncarried(const PageNode &node,
                      std::map<std::string, int> &framesetAttributes,
                      std::map<std::string, int> &frameAttributes)
{
    // Attributes the import carries into the design; any other name is counted. The lookup is an
    // exact string match, so only names stored in lowercase match.
    static const std::set<std::string> FramesetCarried {"rows", "cols", "border", "frameborder"};
    static const std::set<std::string> FrameCarried {
        "src", "name", "marginwidth", "marginheight", "noresize", "scrolling", "frameborder"};
    // A node uses the frameset set or the frame set by its frameset flag; frameborder is in both.
    const auto &carried = node.frameset ? FramesetCarried : FrameCarried;
    for (const auto &attr : node.attributes) {
        // operator[] starts an absent name at 0; a name repeated on one node counts each time.
        if (!carried.count(attr.name))
            ++(node.frameset ? framesetAttributes : frameAttributes)[attr.name];
    }
    // Recurses into every child, so nested framesets and their frames are counted too.
    for (const auto &child : node.children)
        collectUncarried(child, framesetAttributes, frameAttributes);
}

void collectBorders(const PageNode &node, std::set<int> &borders)
{
    // Only framesets with an explicit BORDER contribute, and the set drops repeated values.
    if (node.border)
        borders.insert(*node.border);
    for (const auto &child : node.children)
        collectBorders(child, borders);
}

} // namespace

std::string shortenedForReport(std::string_view text)
{
    // MaxQuotedLength counts bytes, not characters.
    if (text.size() <= MaxQuotedLength)
        return std::string(text);
    // Cut before a character, never inside one.
    std::size_t cut = MaxQuotedLength;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls at a character's start.
    // text[cut] is in range because size exceeds MaxQuotedLength. Example: if byte 60 continues a
    // two-byte character, cut becomes 59.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string quotedForReport(std::string_view text)
{
    return "\"" + shortenedForReport(text) + "\"";
}

std::string listedForReport(const std::vector<std::string> &items, std::string_view more)
{
    // Example: 10 items show 8 joined by commas, then " and 2 more"; 3 items give "a, b and c".
    const std::size_t shown = std::min(items.size(), MaxListedItems);
    const std::size_t rest = items.size() - shown;
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            text += i + 1 == shown && rest == 0 ? " and " : ", ";
        text += items[i];
    }
    if (rest > 0)
        text += " and " + std::to_string(rest) + " " + std::string(more);
    return text;
}

std::string countedForReport(long long count, std::string_view noun)
{
    // The plural is an added "s" for any count other than 1, so 0 gives "0 frames".
    return std::to_string(count)
        + (noun.empty() ? "" : " " + std::string(noun) + (count == 1 ? "" : "s"));
}

std::string framesListedForReport(const std::vector<int> &numbers)
{
    std::vector<std::string> items;
    items.reserve(numbers.size());
    for (const int n : numbers)
        items.push_back(std::to_string(n));
    // "frame " only for exactly one number; an empty list gives "frames " with nothing after it.
    return (numbers.size() == 1 ? "frame " : "frames ") + listedForReport(items);
}

void FrameLines::add(std::string_view kind, std::string line)
{
    // A linear search; kinds keep the order in which they were first added.
    auto found = std::find_if(
        m_kinds.begin(), m_kinds.end(), [&](const Kind &k) { return k.name == kind; });
    if (found == m_kinds.end()) {
        m_kinds.push_back({std::string(kind), {}, 0});
        // push_back may invalidate found, so it is pointed afresh at the new last element.
        found = m_kinds.end() - 1;
    }
    // Past MaxLinesPerKind, a line is dropped and only counted: 5 frames of one kind keep 3 lines
    // and more = 2.
    if (found->lines.size() < MaxLinesPerKind)
        found->lines.push_back(std::move(line));
    else
        ++found->more;
}

void FrameLines::appendTo(std::vector<std::string> &report) const
{
    for (const Kind &kind : m_kinds) {
        report.insert(report.end(), kind.lines.begin(), kind.lines.end());
        // The overflow count follows its own kind's lines directly, before the next kind.
        if (kind.more > 0)
            report.push_back("The same goes for " + std::to_string(kind.more) + " more "
                             + (kind.more == 1 ? "frame." : "frames."));
    }
}

std::set<int> framesetBorders(const PageNode &outermost)
{
    std::set<int> borders;
    collectBorders(outermost, borders);
    return borders;
}

void reportLeftOut(const FramesetPage &page,
                   const ImportShape &shape,
                   bool borders,
                   std::vector<std::string> &report)
{
    // page.frameset must be set; it is dereferenced here without a check.
    const PageNode &outermost = *page.frameset;
    if (shape.droppedFrames > 0)
        report.emplace_back(
            countedForReport(shape.droppedFrames, "frame") + " beyond the ROWS and COLS entries "
            + (shape.droppedFrames == 1 ? "was" : "were") + " left out; browsers do not show "
            + (shape.droppedFrames == 1 ? "it" : "them") + " either.");
    if (shape.droppedEntries > 0)
        report.emplace_back(shape.droppedEntries == 1
                                ? std::string("1 ROWS or COLS entry without a frame was left out.")
                                : std::to_string(shape.droppedEntries)
                                    + " ROWS or COLS entries without a frame were left out.");
    std::map<std::string, int> framesetAttributes, frameAttributes;
    collectUncarried(outermost, framesetAttributes, frameAttributes);
    if (!framesetAttributes.empty())
        report.emplace_back("FRAMESET attributes the design has no place for were left out: "
                            + attributesOn(framesetAttributes, "frameset") + ".");
    if (!frameAttributes.empty())
        report.emplace_back("FRAME attributes the design has no place for were left out: "
                            + attributesOn(frameAttributes, "frame") + ".");
    // The set is sorted, so only the smallest BORDER value other than 0 and 5 is named. 0 and 5
    // are the two values the Borders setting writes.
    const std::set<int> values = framesetBorders(outermost);
    for (const int border : values) {
        if (border != 0 && border != 5) {
            report.emplace_back("BORDER=" + std::to_string(border)
                                + " becomes the Borders setting, which writes BORDER="
                                + std::string(borders ? "5" : "0") + ".");
            break;
        }
    }
    // A mix of 0 with any other value is reported once.
    if (values.count(0) && values.size() > 1)
        report.emplace_back("Framesets with and without borders share the design's one Borders "
                            "setting.");
    if (page.noframes)
        report.emplace_back("The NOFRAMES content was left out; the page Mosaica writes has none.");
    // The title is trimmed both for the test and for the quote, so a title of only spaces reports
    // nothing.
    if (!trimHtmlSpaces(page.title).empty())
        report.emplace_back("The title " + quotedForReport(trimHtmlSpaces(page.title))
                            + " was left out; the page Mosaica writes has an empty title.");
    if (!page.headElements.empty()) {
        std::map<std::string, int> head;
        for (const auto &name : page.headElements)
            ++head[name.empty() ? "unknown" : name];
        std::vector<std::string> names;
        names.reserve(head.size());
        for (const auto &[name, count] : head)
            names.push_back(std::to_string(count) + " " + asciiUpperCase(name)
                            + (count == 1 ? " element" : " elements"));
        report.emplace_back("HEAD elements were left out: " + listedForReport(names, "other kinds")
                            + ".");
    }
}

} // namespace mosaica
