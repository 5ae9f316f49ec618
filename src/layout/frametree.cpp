#include "export/htmlexport.h"
#include "framelayout.h"
#include "framepage.h"
#include "frameview.h"
#include "model/numbers.h"
#include "text/encoding.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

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

// Appends the entries of a ROWS or COLS value, as parseFrameLengths reads them.
void appendFrameLengths(std::string_view text, std::vector<FrameLength> &lengths)
{
    if (!text.empty() && text.back() == ',')
        text.remove_suffix(1);
    if (text.empty())
        return;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        lengths.push_back(parseFrameLength(text.substr(start, comma - start)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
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

// Code points the parser turns into U+FFFD where a page holds them as they are: controls other
// than the blanks, and noncharacters.
bool replacedByParser(char32_t c)
{
    if (c < 0x20)
        return c != '\t' && c != '\n' && c != '\f' && c != '\r';
    return (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// A character as the tree holds it: a stray byte's private-use character is that byte again.
void appendRead(std::string &value, char32_t c)
{
    if (c >= StrayByteBase + 0x80 && c <= StrayByteBase + 0xFF)
        value += static_cast<char>(c - StrayByteBase);
    else
        appendUtf8(value, c);
}

// The character reference at the start of text (after its "&"), of the kinds the page writer
// writes; its length goes to length. Nothing for any other.
std::optional<char32_t> writtenReference(std::string_view text, std::size_t &length)
{
    for (const auto &[name, c] : {std::pair<std::string_view, char32_t> {"amp;", '&'},
                                  {"quot;", '"'},
                                  {"lt;", '<'},
                                  {"gt;", '>'}}) {
        if (text.starts_with(name)) {
            length = name.size();
            return c;
        }
    }
    if (!text.starts_with("#x"))
        return std::nullopt;
    char32_t c = 0;
    std::size_t at = 2;
    for (; at < text.size() && at < 9 && hexDigitValue(text[at]) >= 0; ++at)
        c = c * 16 + static_cast<char32_t>(hexDigitValue(text[at]));
    // The writer refers only to characters past the C1 controls, which a reference gives back.
    if (at == 2 || at == text.size() || text[at] != ';' || c <= 0x9F || c > 0x10FFFF
        || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    length = at + 1;
    return c;
}

// The bytes a written value holds that the parser reads as themselves wherever they stand.
constexpr std::array<bool, 256> ReadAsItself = [] {
    std::array<bool, 256> itself {};
    for (int c = 0x20; c <= 0x7E; ++c)
        itself[c] = c != '&' && c != '"';
    return itself;
}();

// Sets value to what the parser reads from an attribute value as the page writer writes it after
// "=", with the bytes that are no UTF-8 given back as they are; false for a form the writer never
// writes, which only the parser itself may read.
bool readValue(std::string_view written, std::string &value)
{
    const bool quoted = written.size() >= 2 && written.front() == '"' && written.back() == '"';
    if (quoted)
        written = written.substr(1, written.size() - 2);
    if (std::all_of(written.begin(), written.end(), [](char c) {
            return ReadAsItself[static_cast<unsigned char>(c)];
        })) {
        value = written;
        return true;
    }
    value.clear();
    while (!written.empty()) {
        const std::size_t length = utf8SequenceLength(written);
        if (length == 0) {
            value += written.front();
            written.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = written.substr(0, length);
        written.remove_prefix(length);
        const char32_t c = utf8CodePoint(sequence);
        if (c == '"')
            return false;
        if (c == '&') {
            std::size_t referenceLength = 0;
            const auto referred
                = quoted ? writtenReference(written, referenceLength) : std::nullopt;
            if (!referred)
                return false;
            appendRead(value, *referred);
            written.remove_prefix(referenceLength);
        } else if (c == '\r') {
            // The parser reads CR LF and a lone CR as one LF.
            if (written.empty() || written.front() != '\n')
                value += '\n';
        } else if (replacedByParser(c)) {
            appendUtf8(value, 0xFFFD);
        } else if (c >= StrayByteBase + 0x80 && c <= StrayByteBase + 0xFF) {
            appendRead(value, c);
        } else {
            value += sequence;
        }
    }
    return true;
}

// The ROWS and COLS lists of a skeleton's FRAMESET lines, each kept once: designs size most
// framesets alike, so a list written as the one before shares its lengths.
class LengthsReader
{
public:
    explicit LengthsReader(LengthStore &store)
        : m_store(store)
    { }

    std::span<const FrameLength> read(std::string_view text)
    {
        if (text != m_lastText) {
            m_scratch.clear();
            appendFrameLengths(text, m_scratch);
            m_last = m_store.append(m_scratch);
            m_lastText = text;
        }
        return m_last;
    }

private:
    LengthStore &m_store;
    std::vector<FrameLength> m_scratch;
    std::string_view m_lastText;
    std::span<const FrameLength> m_last;
};

// A FRAMESET line as the writer sizes it, "<FRAMESET COLS= 50%,* BORDER=5>" or
// "<FRAMESET ROWS=120,*>", read into node; false for any other line.
bool readFramesetLine(std::string_view line, FrameView &node, LengthsReader &lengths)
{
    constexpr std::string_view Open = "<FRAMESET ";
    if (!line.starts_with(Open) || !line.ends_with('>'))
        return false;
    line = line.substr(Open.size(), line.size() - Open.size() - 1);
    const bool cols = line.starts_with("COLS=");
    if (!cols && !line.starts_with("ROWS="))
        return false;
    line.remove_prefix(5);
    while (line.starts_with(' '))
        line.remove_prefix(1);
    std::size_t end = 0;
    for (; end < line.size() && line[end] != ' '; ++end) {
        const char c = line[end];
        if (!isDigit(c) && c != '.' && c != ',' && c != '%' && c != '*' && c != '-')
            return false;
    }
    if (end == 0)
        return false;
    const std::string_view lengthsText = line.substr(0, end);
    line.remove_prefix(end);
    std::optional<int> border;
    if (!line.empty()) {
        constexpr std::string_view Border = " BORDER=";
        const std::string_view digits = line.substr(std::min(Border.size(), line.size()));
        if (!line.starts_with(Border) || digits.empty()
            || !std::all_of(digits.begin(), digits.end(), isDigit))
            return false;
        border = parseFrameBorderWidth(digits);
    }
    node.frameset = true;
    (cols ? node.cols : node.rows) = lengths.read(lengthsText);
    node.border = border;
    return true;
}

// A value of the tag as the parser reads it, kept in texts, since the tag's own texts are reused
// for the next line; nothing for a value the writer never writes. Read values go through scratch.
std::optional<std::string_view>
keptValue(const std::string &written, bool unquoted, TextStore &texts, std::string &scratch)
{
    if (unquoted)
        return texts.appendText(written);
    if (!readValue(written, scratch))
        return std::nullopt;
    return texts.appendText(scratch);
}

// The SCROLLING word lowered, as readFrameAttributes lowers it; the writer's own words are kept
// as constants.
std::string_view loweredScrolling(std::string_view word, TextStore &texts)
{
    for (const auto &[written, lower] :
         {std::pair<std::string_view, std::string_view> {"AUTO", "auto"},
          {"YES", "yes"},
          {"NO", "no"},
          {"", ""}}) {
        if (word == written)
            return lower;
    }
    const std::span<char> lowered = texts.allocate(word.size());
    std::transform(word.begin(), word.end(), lowered.begin(), asciiLower);
    return {lowered.data(), lowered.size()};
}

// Reads into frame the FRAME the parser reads from the tag the writer writes with these values;
// false for a value the writer never writes.
bool readFrameTag(const FrameTagValues &tag,
                  FrameView &frame,
                  TextStore &texts,
                  std::string &scratch)
{
    const auto src = keptValue(tag.src, tag.srcUnquoted, texts, scratch);
    if (!src)
        return false;
    const auto name = keptValue(tag.name, tag.nameUnquoted, texts, scratch);
    if (!name)
        return false;
    frame.src = *src;
    frame.name = *name;
    frame.noResize = tag.noResize;
    // The writer's two words read as themselves, and as no number.
    if (tag.frameBorder == "YES" || tag.frameBorder == "NO") {
        frame.frameBorder = tag.frameBorder == "YES";
        frame.numericFrameBorder = false;
    } else {
        frame.frameBorder = frameBorderValue(tag.frameBorder);
        frame.numericFrameBorder = numericFrameBorder(tag.frameBorder);
    }
    frame.scrolling = loweredScrolling(tag.scrolling, texts);
    if (tag.marginWidth)
        frame.marginWidth = parseFrameBorderWidth(*tag.marginWidth);
    if (tag.marginHeight)
        frame.marginHeight = parseFrameBorderWidth(*tag.marginHeight);
    return true;
}

} // namespace

std::vector<FrameLength> parseFrameLengths(std::string_view text)
{
    std::vector<FrameLength> lengths;
    lengths.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    appendFrameLengths(text, lengths);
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

std::optional<bool> frameBorderValue(std::string_view text)
{
    if (equalsIgnoringAsciiCase(text, "yes") || text == "1")
        return true;
    if (equalsIgnoringAsciiCase(text, "no") || text == "0")
        return false;
    return std::nullopt;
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

std::optional<FrameViewTree> FrameViewTree::ofSkeleton(const Document &doc)
{
    const std::string sized = sizedSkeleton(doc);
    FrameViewTree tree;
    LengthsReader lengths(tree.m_lengths);
    std::string scratch; // one value read, before it is stored
    // The framesets not yet closed, outermost first, each followed by its children so far; a
    // frameset's children go to the tree's nodes together when it closes.
    std::vector<FrameView> pending;
    std::vector<std::size_t> open; // where each open frameset stands in pending
    bool closed = false;
    int elements = 0;
    FrameTagValues tag;
    std::string_view text = sized;
    while (true) {
        const std::size_t end = text.find(CrLf);
        const std::string_view line = text.substr(0, end);
        if (line.empty()) {
            // Blank lines are blanks between tags, which the parser keeps out of the tree.
        } else if (closed) {
            return std::nullopt;
        } else if (line == "</FRAMESET>") {
            if (open.empty())
                return std::nullopt;
            const auto children = pending.begin() + static_cast<std::ptrdiff_t>(open.back() + 1);
            pending[open.back()].children = tree.m_children.append({children, pending.end()});
            tree.m_size += pending.size() - open.back() - 1;
            pending.erase(children, pending.end());
            open.pop_back();
            closed = open.empty();
        } else {
            if (!open.empty() && ++elements > MaxFramesetElements)
                return std::nullopt;
            FrameView &node = pending.emplace_back();
            if (frameTagOfLine(doc, line, tag)) {
                if (open.empty() || !readFrameTag(tag, node, tree.m_texts, scratch))
                    return std::nullopt;
            } else if (open.size() >= static_cast<std::size_t>(MaxFramesetNesting)
                       || !readFramesetLine(line, node, lengths)) {
                return std::nullopt;
            } else {
                open.push_back(pending.size() - 1);
            }
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + CrLf.size());
    }
    // Framesets left open, or more than the reader takes, are the reader's to judge.
    if (!open.empty())
        return std::nullopt;
    if (!pending.empty())
        tree.m_root = pending.front();
    return tree;
}

std::optional<FrameNode> frameTreeOfSkeleton(const Document &doc)
{
    if (std::optional<FrameViewTree> tree = FrameViewTree::ofSkeleton(doc))
        return frameNodeOf(tree->root());
    return std::nullopt;
}

FrameNode frameTreeOfDesign(const Document &doc)
{
    if (std::optional<FrameNode> tree = frameTreeOfSkeleton(doc))
        return std::move(*tree);
    // Only a damaged spec file brings lines no split writes: the page itself is read.
    Document copy = doc;
    BuildHtmlDocument(copy);
    return frameTreeOfPage(copy.htmlText);
}

} // namespace mosaica
