#include "export/htmlexport.h"
#include "framelayout.h"
#include "framepage.h"
#include "text/encoding.h"
#include "text/text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mosaica {

namespace {

FrameLength parseFrameLength(std::string_view token)
{
    std::size_t at = 0;
    while (at < token.size() && isHtmlSpace(token[at]))
        ++at;
    if (at == token.size())
        return {FrameLength::Unit::Relative, 0};
    const std::size_t digitsStart = at;
    while (at < token.size() && isDigit(token[at]))
        ++at;
    double value = 0;
    if (at > digitsStart) {
        std::uint64_t whole = 0;
        for (std::size_t i = digitsStart; i < at; ++i) {
            whole = whole * 10 + static_cast<std::uint64_t>(token[i] - '0');
            // A number too large for 32 bits makes the whole entry a plain "*".
            if (whole > std::numeric_limits<std::uint32_t>::max())
                return {FrameLength::Unit::Relative, 0};
        }
        value = static_cast<double>(whole);
        if (at < token.size() && token[at] == '.') {
            ++at;
            std::uint64_t fraction = 0;
            int fractionDigits = 0;
            while (at < token.size() && (isDigit(token[at]) || isHtmlSpace(token[at]))) {
                if (isDigit(token[at])) {
                    fraction = fraction * 10 + static_cast<std::uint64_t>(token[at] - '0');
                    ++fractionDigits;
                    if (fraction > std::numeric_limits<std::uint32_t>::max())
                        return {FrameLength::Unit::Relative, 0};
                }
                ++at;
            }
            if (fractionDigits > 0)
                value += static_cast<double>(fraction) / std::pow(10.0, fractionDigits);
        }
    }
    while (at < token.size() && isHtmlSpace(token[at]))
        ++at;
    if (at < token.size() && token[at] == '*')
        return {FrameLength::Unit::Relative, value};
    if (at < token.size() && token[at] == '%')
        return {FrameLength::Unit::Percent, value};
    return {FrameLength::Unit::Pixels, value};
}

// The parser reads UTF-8, but a design may hold older single-byte values: each byte outside a
// well-formed sequence crosses the parser as a private-use character of its own and comes back as
// that byte, so the tree holds the values' bytes as the page writes them.
constexpr char32_t StrayByteBase = 0x10FE00;

std::string strayBytesMarked(std::string_view page)
{
    std::string marked;
    marked.reserve(page.size());
    while (!page.empty()) {
        const std::size_t length = utf8SequenceLength(page);
        if (length > 0) {
            marked.append(page.substr(0, length));
            page.remove_prefix(length);
        } else {
            appendUtf8(marked, StrayByteBase + static_cast<unsigned char>(page.front()));
            page.remove_prefix(1);
        }
    }
    return marked;
}

void restoreStrayBytes(std::string &text)
{
    std::string restored;
    forEachCodePoint(text, [&](char32_t codePoint, std::string_view sequence) {
        if (codePoint >= StrayByteBase + 0x80 && codePoint <= StrayByteBase + 0xFF)
            restored += static_cast<char>(codePoint - StrayByteBase);
        else
            restored += sequence;
    });
    text = std::move(restored);
}

void restoreStrayBytes(FrameNode &node)
{
    restoreStrayBytes(node.name);
    restoreStrayBytes(node.src);
    restoreStrayBytes(node.scrolling);
    for (FrameNode &child : node.children)
        restoreStrayBytes(child);
}

} // namespace

std::vector<FrameLength> parseFrameLengths(std::string_view text)
{
    if (!text.empty() && text.back() == ',')
        text.remove_suffix(1);
    std::vector<FrameLength> lengths;
    if (text.empty())
        return lengths;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        lengths.push_back(parseFrameLength(text.substr(start, comma - start)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return lengths;
}

int parseFrameBorderWidth(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (isHtmlSpace(text[at]) || text[at] == '\v'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // A number beyond the integer range reads as no number at all.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

bool numericFrameBorder(std::string_view text)
{
    return parseFrameBorderWidth(text) != 0;
}

void readFrameAttributes(FrameNode &node,
                         const std::string *scrolling,
                         const std::string *marginWidth,
                         const std::string *marginHeight)
{
    if (scrolling)
        node.scrolling = asciiLowerCase(*scrolling);
    if (marginWidth)
        node.marginWidth = parseFrameBorderWidth(*marginWidth);
    if (marginHeight)
        node.marginHeight = parseFrameBorderWidth(*marginHeight);
}

FrameNode frameTreeOfPage(std::string_view page)
{
    const FramesetPage read = parseFramesetPage(strayBytesMarked(page), nullptr);
    if (!read.frameset)
        return {};
    FrameNode tree = frameNodeOf(*read.frameset);
    restoreStrayBytes(tree);
    return tree;
}

FrameNode frameTreeOfDesign(const Document &doc)
{
    Document copy = doc;
    BuildHtmlDocument(copy);
    return frameTreeOfPage(copy.htmlText);
}

} // namespace mosaica
