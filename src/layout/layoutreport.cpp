#include "layoutreport.h"

#include "model/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace mosaica {

namespace {

constexpr std::string_view PlaceholderSource = "xxxxx.htm";

// The characters Windows-1252 gives to bytes 0x80 to 0x9F; 0 where it gives none.
constexpr std::array<char16_t, 32> Windows1252High {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at text[at], or 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            if (const auto length = utf8Length(text, at)) {
                out.append(text.substr(at, length));
                at += length;
                continue;
            }
            const char16_t mapped = c < 0xA0 ? Windows1252High[c - 0x80] : c;
            appendUtf8(out, mapped ? mapped : 0xFFFD);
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

std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

// Why no link can name the frame as its target; empty when one can.
std::string targetProblem(const std::string &name)
{
    if (name.empty())
        return "an empty name";
    const std::string lower = asciiLowerCase(name);
    if (lower == "_blank" || lower == "_self" || lower == "_parent" || lower == "_top")
        return "a name browsers keep for themselves";
    if (!isAsciiLetter(name.front()))
        return "a name that does not start with a letter";
    return {};
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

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

std::vector<FrameMarks> frameMarks(const FrameNode &outermost)
{
    std::vector<FrameMarks> marks;
    if (outermost.frameset)
        collectMarks(outermost, {}, marks);
    return marks;
}

std::optional<ViewportSize> parseViewportSize(std::string_view text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int> {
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
    if (rects.empty())
        return "[]\n";
    std::string out = "[\n";
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto &r = rects[i];
        out += "{\"name\": " + jsonString(r.name) + ", \"src\": " + jsonString(r.src)
            + ", \"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top)
            + ", \"width\": " + std::to_string(r.width)
            + ", \"height\": " + std::to_string(r.height) + "}";
        out += i + 1 < rects.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::vector<std::string> designWarnings(const Document &doc)
{
    std::vector<std::string> warnings;
    const FrameNode tree = frameTreeOfDesign(doc);
    const ViewportSize smallest = PresetViewports[0];
    const auto rects = layoutFrames(tree, smallest.width, smallest.height);

    for (const auto &r : rects)
        if (r.src == PlaceholderSource)
            warnings.push_back("Frame " + quoted(r.name) + " still has the placeholder source "
                               + std::string(PlaceholderSource) + ".");

    std::map<std::string, int> uses;
    for (const auto &r : rects)
        ++uses[r.name];
    for (const auto &r : rects) {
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
            warnings.push_back("Frame " + quoted(r.name) + " has " + problem
                               + ", so no link can open a page in it.");

    for (const auto &r : rects)
        if (r.width <= 0 || r.height <= 0)
            warnings.push_back("Frame " + quoted(r.name) + " gets no room at "
                               + sizeText(smallest.width, smallest.height) + " (it would be "
                               + sizeText(r.width, r.height)
                               + " pixels): the fixed sizes take it all.");

    if (tree.frameset && doc.Borderbox == 0 && !tree.border)
        warnings.push_back("Borders is cleared, but the outermost frameset has a fixed size, so "
                           "browsers draw their default "
                           + std::to_string(DefaultFrameBorder) + "-pixel border there.");
    return warnings;
}

} // namespace mosaica
