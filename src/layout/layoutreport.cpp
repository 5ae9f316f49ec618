/*
 * Checks a design's frame layout and turns it into what the preview shows: marks per frame, a
 * parsed viewport size, the frame rectangles as JSON, and warnings about how browsers will show
 * the page. The warnings lay the design out at the smallest preset viewport and walk the frame
 * tree in pre-order. designWarnings pairs the i-th rectangle from layoutFrames with the i-th entry
 * from collectCauses, so both must visit FRAME leaves in the same order. Causes and pixel marks
 * pass down the tree from the outermost frameset inward, and each child of a frameset takes the
 * column and row of its cell.
 */
#include "layoutreport.h"

#include "export/htmlexport.h"
#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace mosaica {

namespace {

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            // A positive length means a whole sequence starts here, so it is copied and skipped in
            // one step without the ++at below.
            if (const auto length = utf8SequenceLength(text.substr(at)); length > 0) {
                out.append(text.substr(at, length));
                at += length;
                continue;
            }
            // JSON must be UTF-8: a byte outside a well-formed sequence is read as Windows-1252,
            // and one the code page leaves open as the replacement character.
            appendUtf8(out, isWindows1252OpenByte(c) ? 0xFFFD : windows1252CodePoint(c));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
        ++at;
    }
    return out + "\"";
}

// The text goes between the quotes without escaping. The result only goes into warning sentences.
std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

// Why a link cannot reach the frame by its name, as Chromium matches targets; empty when one can.
std::string targetProblem(const std::string &name)
{
    if (name.empty())
        return "an empty name, so no link can open a page in it";
    // Reserved names are matched without regard to ASCII case, so "_TOP" is caught too.
    const std::string lower = asciiLowerCase(name);
    if (lower == "_blank" || lower == "_self" || lower == "_parent" || lower == "_top")
        return "a name browsers keep for themselves, so no link can open a page in it";
    // Only the space character is checked, and only at the two ends of the name.
    if (name.front() == ' ' || name.back() == ' ')
        return "blanks at the ends of its name, so only a link whose target has the same blanks "
               "can open a page in it";
    return {};
}

// What a percentage split does to one entry of a frameset's list: an entry of 0%, or one beside
// entries of 100% or more, gets no room; empty when the split leaves it some.
std::string percentCause(const std::vector<FrameLength> &list, std::size_t i, const char *entry)
{
    // A list of fewer than two entries yields no cause. So does an index past its end, which a
    // child outside the frameset's cells would have.
    if (list.size() < 2 || i >= list.size())
        return {};
    const auto percent = [](const FrameLength &l) {
        return l.unit == FrameLength::Unit::Percent ? l.value : 0.0;
    };
    if (list[i].unit == FrameLength::Unit::Percent && list[i].value == 0)
        return std::string("its ") + entry + " is sized 0%";
    // Adds the percentages of every other entry; pixel and relative entries add 0. For "50%,60%,*"
    // and i = 2, others = 110.
    double others = 0;
    for (std::size_t k = 0; k < list.size(); ++k)
        others += k == i ? 0.0 : percent(list[k]);
    // A pixel entry is never blamed here. When it gets no room, designWarnings falls back to "the
    // fixed sizes take it all".
    if (list[i].unit != FrameLength::Unit::Pixels && others >= 100)
        return std::string("the ") + entry
            + (list.size() == 2 ? " beside it is" : "s beside it are") + " sized 100%";
    return {};
}

// Collects the leaves in pre-order. A root that is not a frameset is itself collected.
void collectFrames(const FrameNode &node, std::vector<const FrameNode *> &frames)
{
    if (!node.frameset)
        frames.push_back(&node);
    for (const auto &child : node.children)
        collectFrames(child, frames);
}

// Holds one entry per frame. Each field keeps the first cause found, so an outer frameset's cause
// is not overwritten by an inner one.
struct SplitCauses
{
    std::string width; ///< why a percentage split leaves the frame no width, outermost first
    std::string height;
};

// Child k of a frameset stands in cell k, filled row by row: column k % columns, row k / columns.
// With 3 columns, child 4 is in column 1, row 1. An empty list counts as one track. Children past
// the last cell pass on only what they inherited.
void collectCauses(const FrameNode &node,
                   const SplitCauses &inherited,
                   std::vector<SplitCauses> &causes)
{
    if (!node.frameset) {
        causes.push_back(inherited);
        return;
    }
    const std::size_t columns = std::max<std::size_t>(node.cols.size(), 1);
    const std::size_t cells = columns * std::max<std::size_t>(node.rows.size(), 1);
    for (std::size_t k = 0; k < node.children.size(); ++k) {
        SplitCauses own = inherited;
        if (k < cells) {
            if (own.width.empty())
                own.width = percentCause(node.cols, k % columns, "column");
            if (own.height.empty())
                own.height = percentCause(node.rows, k / columns, "row");
        }
        collectCauses(node.children[k], own, causes);
    }
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// Works like collectCauses, but the fixed marks are ORed downward, so a frame inside a pixel-sized
// column is marked fixed too. NORESIZE is read from the FRAME itself only.
void collectMarks(const FrameNode &node, FrameMarks inherited, std::vector<FrameMarks> &marks)
{
    if (!node.frameset) {
        inherited.noResize = node.noResize;
        marks.push_back(inherited);
        return;
    }
    const std::size_t columns = std::max<std::size_t>(node.cols.size(), 1);
    const std::size_t cells = columns * std::max<std::size_t>(node.rows.size(), 1);
    for (std::size_t k = 0; k < node.children.size(); ++k) {
        FrameMarks own = inherited;
        if (k < cells) {
            // Only a Pixels entry makes a track fixed. An index past the end of the list counts as
            // not fixed.
            const auto pixels = [](const std::vector<FrameLength> &list, std::size_t i) {
                return i < list.size() && list[i].unit == FrameLength::Unit::Pixels;
            };
            own.fixedWidth = own.fixedWidth || pixels(node.cols, k % columns);
            own.fixedHeight = own.fixedHeight || pixels(node.rows, k / columns);
        }
        collectMarks(node.children[k], own, marks);
    }
}

} // namespace

// An outermost node that is not a frameset gives an empty list.
std::vector<FrameMarks> frameMarks(const FrameNode &outermost)
{
    std::vector<FrameMarks> marks;
    if (outermost.frameset)
        collectMarks(outermost, {}, marks);
    return marks;
}

// Splits at the first x or X: "800x600" gives 800 by 600. "800x600x2" fails because "600x2" is not
// all digits.
std::optional<ViewportSize> parseViewportSize(std::string_view text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int> {
        // At most 9 digits keeps the value below 2^31, so from_chars cannot overflow an int. Signs
        // and blanks fail the digit check, and 0 fails the range check.
        if (digits.empty() || digits.size() > 9
            || !std::all_of(digits.begin(), digits.end(), isDigit))
            return std::nullopt;
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (value < 1 || value > MaxViewportSide)
            return std::nullopt;
        return value;
    };
    const auto width = side(text.substr(0, x));
    const auto height = side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return ViewportSize {*width, *height};
}

std::string frameRectsJson(const std::vector<FrameRect> &rects)
{
    // An empty list is written as "[]" on one line.
    if (rects.empty())
        return "[]\n";
    std::string out = "[\n";
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto &r = rects[i];
        out += "{\"name\": " + jsonString(r.name) + ", \"src\": " + jsonString(r.src)
            + ", \"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top)
            + ", \"width\": " + std::to_string(r.width)
            + ", \"height\": " + std::to_string(r.height) + "}";
        // Every object but the last gets a trailing comma.
        out += i + 1 < rects.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::vector<std::string> designWarnings(const Document &doc)
{
    std::vector<std::string> warnings;
    // All warnings come from a single layout at PresetViewports[0], 640x480.
    const FrameNode tree = frameTreeOfDesign(doc);
    const ViewportSize smallest = PresetViewports[0];
    const auto rects = layoutFrames(tree, smallest.width, smallest.height);

    for (const auto &r : rects)
        if (r.src == PlaceholderSource)
            warnings.push_back("Frame " + quoted(r.name) + " still has the placeholder source "
                               + std::string(PlaceholderSource) + ".");

    // Counts the frames per name, the empty name included.
    std::map<std::string, int> uses;
    for (const auto &r : rects)
        ++uses[r.name];
    for (const auto &r : rects) {
        // The first frame with a repeated name reports the count. Setting the count to 0 then
        // silences the rest: three frames named "main" give one warning, "3 frames share the name
        // "main"". targetProblem below still runs once for each frame.
        auto &count = uses[r.name];
        if (count > 1)
            warnings.push_back(std::to_string(count) + " frames share the name " + quoted(r.name)
                               + ", so a link can reach only one of them.");
        // Report each repeated name once.
        if (count > 1)
            count = 0;
    }

    for (const auto &r : rects)
        if (const auto problem = targetProblem(r.name); !problem.empty())
            warnings.push_back("Frame " + quoted(r.name) + " has " + problem + ".");

    std::vector<SplitCauses> causes;
    if (tree.frameset)
        collectCauses(tree, {}, causes);
    // Only frames with no width or no height are reported.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto &r = rects[i];
        if (r.width > 0 && r.height > 0)
            continue;
        // Width is tested first, so a frame with neither width nor height reports its column
        // cause. Without a cause entry the cause is empty, which selects the fixed-size sentence.
        const std::string cause = i < causes.size()
            ? (r.width <= 0 ? causes[i].width : causes[i].height)
            : std::string();
        warnings.push_back("Frame " + quoted(r.name) + " gets no room at "
                           + sizeText(smallest.width, smallest.height) + " (it would be "
                           + sizeText(r.width, r.height) + " pixels): "
                           + (cause.empty() ? "the fixed sizes take it all" : cause) + ".");
    }

    // The messages below read Borderbox 0 as the cleared Borders setting.
    if (!tree.frameset) {
        warnings.emplace_back("The design is not split, so its page holds no frameset and "
                              "browsers show an empty page.");
    } else if (!tree.border) {
        // Mosaica writes BORDER only where it writes a percentage.
        if (doc.Borderbox == 0)
            warnings.push_back("Borders is cleared, but the outermost frameset has a fixed size, "
                               "so browsers draw their default "
                               + std::to_string(DefaultFrameBorder) + "-pixel border there.");
        else
            warnings.push_back("The outermost frameset has a fixed size, so browsers draw their "
                               "default "
                               + std::to_string(DefaultFrameBorder)
                               + "-pixel border there, not the 5-pixel one Borders sets.");
    }

    // Chromium reads a FRAME's FRAMEBORDER as a number, so YES means no 3-D border there; the
    // difference shows only where the frames leave gaps.
    long long covered = 0;
    // Each area is multiplied as a long long, so the sum cannot overflow an int.
    for (const auto &r : rects)
        covered += static_cast<long long>(r.width) * r.height;
    std::vector<const FrameNode *> frames;
    collectFrames(tree, frames);
    // Counts the FRAMEs that have FRAMEBORDER on but not given as a number. Each unset optional
    // counts as not saying YES.
    const auto saysYes = std::count_if(frames.begin(), frames.end(), [](const FrameNode *f) {
        return f->frameBorder.value_or(false) && !f->numericFrameBorder.value_or(true);
    });
    // Gaps exist only where the rectangles cover less than the whole viewport area, so the warning
    // is given only then.
    if (saysYes > 0 && covered < static_cast<long long>(smallest.width) * smallest.height)
        warnings.push_back(
            (saysYes == 1 ? std::string("1 frame has") : std::to_string(saysYes) + " frames have")
            + " FRAMEBORDER=YES, which browsers based on Chromium read as no 3-D "
              "border: they leave white gaps between the frames where other "
              "browsers draw 3-D borders.");
    return warnings;
}

} // namespace mosaica
