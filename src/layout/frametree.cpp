#include "export/htmlexport.h"
#include "framelayout.h"
#include "text/encoding.h"
#include "text/text.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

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

// The character a numeric reference ("#233", "#xE9") stands for, as UTF-8, as the HTML parser
// reads it: no character replaced by U+FFFD, and U+0080 to U+009F by their Windows-1252 ones.
std::optional<std::string> numericReference(std::string_view ref)
{
    if (ref.size() < 2 || ref[0] != '#')
        return std::nullopt;
    const bool hex = ref[1] == 'x' || ref[1] == 'X';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (isDigit(c))
            digit = c - '0';
        else if (hex && asciiLower(c) >= 'a' && asciiLower(c) <= 'f')
            digit = asciiLower(c) - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        // Past the last code point every value reads the same.
        code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return utf8(0xFFFD);
    if (code >= 0x80 && code <= 0x9F)
        return utf8(windows1252CodePoint(static_cast<unsigned char>(code)));
    return utf8(code);
}

// Decodes the character references a browser decodes in an attribute value that Mosaica and
// hand-edited pages use; anything else stays as written.
std::string decodeReferences(std::string_view text)
{
    static const std::map<std::string, std::string, std::less<>> named {{"amp", "&"},
                                                                        {"quot", "\""},
                                                                        {"lt", "<"},
                                                                        {"gt", ">"},
                                                                        {"apos", "'"},
                                                                        {"nbsp", "\xC2\xA0"}};
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '&') {
            result += text[at++];
            continue;
        }
        const auto semicolon = text.find(';', at);
        if (semicolon != std::string_view::npos && semicolon - at <= 10) {
            const std::string_view ref = text.substr(at + 1, semicolon - at - 1);
            if (const auto it = named.find(ref); it != named.end()) {
                result += it->second;
                at = semicolon + 1;
                continue;
            }
            if (const auto code = numericReference(ref)) {
                result += *code;
                at = semicolon + 1;
                continue;
            }
        }
        result += text[at++];
    }
    return result;
}

struct Tag
{
    std::string name; ///< lower case
    bool end = false;
    std::map<std::string, std::string> attributes; ///< names lower case; the first of a name wins
};

// Reads the tag that starts at text[at] == '<' and moves at past it.
std::optional<Tag> readTag(std::string_view text, std::size_t &at)
{
    std::size_t i = at + 1;
    Tag tag;
    if (i < text.size() && text[i] == '/') {
        tag.end = true;
        ++i;
    }
    if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) {
        at = i;
        return std::nullopt;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && !isHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    tag.name = asciiLowerCase(text.substr(nameStart, i - nameStart));
    while (i < text.size()) {
        while (i < text.size() && (isHtmlSpace(text[i]) || text[i] == '/'))
            ++i;
        if (i >= text.size() || text[i] == '>')
            break;
        const std::size_t attrStart = i++;
        while (i < text.size() && !isHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>'
               && text[i] != '=')
            ++i;
        const std::string attrName = asciiLowerCase(text.substr(attrStart, i - attrStart));
        while (i < text.size() && isHtmlSpace(text[i]))
            ++i;
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && isHtmlSpace(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const std::size_t valueStart = i;
                while (i < text.size() && text[i] != quote)
                    ++i;
                value = decodeReferences(text.substr(valueStart, i - valueStart));
                if (i < text.size())
                    ++i;
            } else {
                const std::size_t valueStart = i;
                while (i < text.size() && !isHtmlSpace(text[i]) && text[i] != '>')
                    ++i;
                value = decodeReferences(text.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace(attrName, std::move(value));
    }
    at = i < text.size() ? i + 1 : i;
    return tag;
}

const std::string *attribute(const Tag &tag, const std::string &name)
{
    const auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? nullptr : &it->second;
}

FrameNode nodeOf(const Tag &tag)
{
    FrameNode node;
    node.frameset = tag.name == "frameset";
    if (const auto *frameBorder = attribute(tag, "frameborder")) {
        const std::string value = asciiLowerCase(*frameBorder);
        if (value == "yes" || value == "1")
            node.frameBorder = true;
        else if (value == "no" || value == "0")
            node.frameBorder = false;
    }
    if (node.frameset) {
        if (const auto *rows = attribute(tag, "rows"))
            node.rows = parseFrameLengths(*rows);
        if (const auto *cols = attribute(tag, "cols"))
            node.cols = parseFrameLengths(*cols);
        if (const auto *border = attribute(tag, "border"))
            node.border = parseFrameBorderWidth(*border);
    } else {
        if (const auto *frameBorder = attribute(tag, "frameborder"))
            node.numericFrameBorder = numericFrameBorder(*frameBorder);
        if (const auto *name = attribute(tag, "name"))
            node.name = *name;
        if (const auto *src = attribute(tag, "src"))
            node.src = *src;
        readFrameAttributes(node,
                            attribute(tag, "scrolling"),
                            attribute(tag, "marginwidth"),
                            attribute(tag, "marginheight"));
    }
    node.noResize = attribute(tag, "noresize") != nullptr;
    return node;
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
    FrameNode root;
    std::vector<FrameNode *> open;
    bool done = false;
    std::size_t at = page.find('<');
    while (at != std::string_view::npos && !done) {
        const auto tag = readTag(page, at);
        if (tag && (tag->name == "frameset" || tag->name == "frame")) {
            if (tag->end) {
                if (tag->name == "frameset" && !open.empty()) {
                    open.pop_back();
                    done = open.empty();
                }
            } else if (open.empty()) {
                // Only a FRAMESET opens the frames part of a page; a FRAME outside it is ignored.
                if (tag->name == "frameset") {
                    root = nodeOf(*tag);
                    open.push_back(&root);
                }
            } else {
                auto &children = open.back()->children;
                children.push_back(nodeOf(*tag));
                if (tag->name == "frameset")
                    open.push_back(&children.back());
            }
        }
        at = page.find('<', at);
    }
    return root;
}

FrameNode frameTreeOfDesign(const Document &doc)
{
    Document copy = doc;
    BuildHtmlDocument(copy);
    return frameTreeOfPage(copy.htmlText);
}

} // namespace mosaica
