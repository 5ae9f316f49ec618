#include "htmlexport.h"

#include "model/numbers.h"
#include "model/pathcode.h"
#include "pagevalues.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mosaica {

namespace {

// The cells that exist, even when a damaged spec file left lastCell out of range.
int highestCell(const Document &doc)
{
    return std::min(doc.lastCell, MaxCells - 1);
}

bool isZero(std::string_view text)
{
    // Most slots are never set; an empty one needs no reading.
    return text.empty() || numericText(text) == "0";
}

// Writes the size of the frameset named by a split mark, unless an earlier cell already did.
void fixFrameset(std::string &skeleton, std::string_view mark, const std::string &size)
{
    if (mark.empty() || (mark.back() != 'A' && mark.back() != 'B'))
        return;
    const std::string sizeText = mark.back() == 'A' ? size + ",*" : "*," + size;
    const std::string code = numericText(mark);
    const std::string placeholder = "##" + code + ">";
    const auto at = skeleton.find(placeholder);
    if (at == std::string::npos)
        return;
    auto end = at;
    while (end > 0 && skeleton[end - 1] == ' ')
        --end;
    // The blanks before the placeholder go with it; its closing ">" stays.
    skeleton.replace(end, at + placeholder.size() - 1 - end, sizeText);
}

// Pass 1 on a copy of the skeleton: the sizes fixed in pixels.
void fixSizes(const Document &doc, std::string &skeleton)
{
    for (int i = 0; i <= highestCell(doc); ++i) {
        const auto &slot = doc.CellAttributes[i];
        const bool fixedWidth = !isZero(slot[SlotFixedWidth]);
        const bool fixedHeight = !isZero(slot[SlotFixedHeight]);
        if (fixedWidth)
            fixFrameset(skeleton, slot[SlotColumnMark], numericText(slot[SlotFixedWidth]));
        if (fixedHeight)
            fixFrameset(skeleton, slot[SlotRowMark], numericText(slot[SlotFixedHeight]));
    }
}

std::string percentage(float first, float whole)
{
    if (whole == 0)
        return "0";
    const double p = std::floor(100.0 * first / whole + 0.5);
    if (!std::isfinite(p))
        return "0";
    constexpr double Lowest = std::numeric_limits<int>::min();
    constexpr double Highest = std::numeric_limits<int>::max();
    return decimalText(static_cast<long long>(std::clamp(p, Lowest, Highest)));
}

// Every cell's path code read once per generation: the cells in the order of their code text
// (then index), in which the cells of one half stand together because they share the frameset's
// code as a prefix, and the number of each cell whose fixed size a frameset it heads may take.
class ParsedCodes
{
public:
    explicit ParsedCodes(const Document &doc)
    {
        const int count = std::max(highestCell(doc) + 1, 0);
        m_byText.resize(count);
        for (int i = 0; i < count; ++i) {
            m_byText[i] = {doc.Thecell[i].Tag, i};
            const auto &slot = doc.CellAttributes[i];
            if (numericValue(slot[SlotFixedWidth]) > 0 || numericValue(slot[SlotFixedHeight]) > 0)
                m_fixedCells.emplace_back(numericText(doc.Thecell[i].Tag), i);
        }
        std::sort(m_byText.begin(), m_byText.end(), [](const Entry &a, const Entry &b) {
            return a.code != b.code ? textBefore(a.code, b.code) : a.index < b.index;
        });
    }

    /** The cells with a fixed width or height, in index order, each with its code's number. */
    const auto &fixedCells() const { return m_fixedCells; }

    /**
     * The first and last cell, in code text order, whose code's first `length` characters read
     * as the given number; -1 for both when there is none.
     */
    std::pair<int, int> half(std::string_view number, std::size_t length) const
    {
        if (isPlainCode(number)) {
            // A plain number of n digits is read only from n characters that are exactly those
            // digits, so the half is the run of codes that begin with them.
            if (number.size() != length)
                return {-1, -1};
            const auto from
                = std::partition_point(m_byText.begin(), m_byText.end(), [&](const Entry &e) {
                      return textBefore(e.code, number);
                  });
            const auto to = std::partition_point(
                from, m_byText.end(), [&](const Entry &e) { return e.code.starts_with(number); });
            if (from == to)
                return {-1, -1};
            return {from->index, (to - 1)->index};
        }
        // Only a damaged file brings other numbers ("##" without digits): read every head.
        int front = -1, back = -1;
        for (const Entry &e : m_byText) {
            if (numericText(e.code.substr(0, length)) == number) {
                if (front < 0)
                    front = e.index;
                back = e.index;
            }
        }
        return {front, back};
    }

private:
    struct Entry
    {
        std::string_view code;
        int index;
    };

    static bool isPlainCode(std::string_view code)
    {
        return !code.empty() && code.front() != '0'
            && std::all_of(code.begin(), code.end(), isDigit);
    }

    // Plain character order, written out: the library's comparison calls memcmp, which costs
    // more than the comparison itself on codes of a few digits.
    static bool textBefore(std::string_view a, std::string_view b)
    {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
        return a.size() < b.size();
    }

    std::vector<Entry> m_byText;
    std::vector<std::pair<std::string, int>> m_fixedCells;
};

std::string
framesetSizes(const Document &doc, const ParsedCodes &codes, const std::string &code, char kind)
{
    const std::string k = numericText(code);
    const Slot fixedSlot = kind == 'C' ? SlotFixedWidth : SlotFixedHeight;
    for (const auto &[number, i] : codes.fixedCells()) {
        const std::string &fixed = doc.CellAttributes[i][fixedSlot];
        if (number == k && numericValue(fixed) > 0)
            return numericText(fixed) + ",*";
    }
    const auto [topLeftIndex, firstEndIndex] = codes.half(k, k.size());
    const int wholeEndIndex = codes.half(codePlusOne(k), k.size()).second;
    // Only a damaged spec file leaves a half empty; an even split is the neutral answer.
    if (topLeftIndex < 0 || wholeEndIndex < 0)
        return "50%,*";

    const Cell &topLeft = doc.Thecell[topLeftIndex];
    const Cell &firstEnd = doc.Thecell[firstEndIndex];
    const Cell &wholeEnd = doc.Thecell[wholeEndIndex];
    float first = 0;
    float whole = 0;
    if (kind == 'C') {
        whole = (wholeEnd.Left + wholeEnd.Width) - topLeft.Left;
        first = (firstEnd.Left + firstEnd.Width) - topLeft.Left;
    } else {
        whole = (wholeEnd.Top + wholeEnd.Height) - topLeft.Top;
        first = (firstEnd.Top + firstEnd.Height) - topLeft.Top;
    }
    return percentage(first, whole) + "%,*";
}

bool needsQuotes(std::string_view value)
{
    return value.empty() || value.find_first_of(" \t\n\f\r\"'=<>`&") != std::string_view::npos;
}

void appendAttributeValue(std::string &out, std::string_view value)
{
    if (!needsQuotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    out += '"';
}

// The SCROLLING attribute a slot writes, with the blanks around it (a blank after the word tells a
// never-chosen scroll bar from a chosen "0"); none for a number the tag has no word for.
std::string_view scrollingAttribute(const std::string &scrolling)
{
    if (scrolling.empty())
        return " SCROLLING=AUTO ";
    const std::string value = numericText(scrolling);
    if (value == "0")
        return " SCROLLING=AUTO";
    if (value == "1")
        return " SCROLLING=YES ";
    if (value == "2")
        return " SCROLLING=NO ";
    return {};
}

const std::array<std::string, AttributeSlots> &
slotsOrNone(const std::array<std::string, AttributeSlots> *slots)
{
    static const std::array<std::string, AttributeSlots> noSlots {};
    return slots ? *slots : noSlots;
}

// Appends the FRAME tag from a cell's attribute slots (null: none set) and the number of its
// default name.
void appendFrameTag(std::string &out,
                    const std::array<std::string, AttributeSlots> *slots,
                    std::string_view frameNumber)
{
    const auto &slot = slotsOrNone(slots);

    out += "<FRAME SRC=";
    if (slot[SlotUrl].empty())
        out += PlaceholderSource;
    else
        appendAttributeValue(out, writtenSource(slot[SlotUrl]));
    out += " NAME=";
    if (slot[SlotName].empty()) {
        out += "Frame";
        out += frameNumber;
    } else {
        out += writtenName(slot[SlotName]);
    }
    if (!isZero(slot[SlotNoResize]))
        out += " NORESIZE ";

    out += scrollingAttribute(slot[SlotScrolling]);

    if (!isZero(slot[SlotMarginWidth])) {
        out += " MARGINWIDTH= ";
        out += numericText(slot[SlotMarginWidth]);
    }
    if (!isZero(slot[SlotMarginHeight])) {
        out += " MARGINHEIGHT= ";
        out += numericText(slot[SlotMarginHeight]);
    }
    out += isZero(slot[SlotFrameBorder]) ? " FRAMEBORDER=YES>" : " FRAMEBORDER=NO>";
}

bool isPrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// Sets tag to the values of the FRAME tag that appendFrameTag writes from the same slots.
void readFrameTagValues(FrameTagValues &tag,
                        const std::array<std::string, AttributeSlots> *slots,
                        std::string_view frameNumber)
{
    const auto &slot = slotsOrNone(slots);
    if (slot[SlotUrl].empty()) {
        tag.src = PlaceholderSource;
        tag.srcUnquoted = true;
    } else if (isPrintableAscii(slot[SlotUrl])) {
        // Printable ASCII is no wide UTF-8, so the page writes it as it is.
        tag.src = slot[SlotUrl];
        tag.srcUnquoted = true;
    } else {
        tag.src = writtenSource(slot[SlotUrl]);
        tag.srcUnquoted = isPrintableAscii(tag.src);
        if (!tag.srcUnquoted)
            tag.src = htmlAttributeValue(tag.src);
    }
    if (slot[SlotName].empty()) {
        tag.name = "Frame";
        tag.name += frameNumber;
        tag.nameUnquoted = true;
    } else if (isPrintableAscii(slot[SlotName])) {
        // Printable ASCII is no wide UTF-8, so the page writes it as any attribute value.
        tag.name = slot[SlotName];
        tag.nameUnquoted = true;
    } else {
        tag.name = writtenName(slot[SlotName]);
        tag.nameUnquoted = false;
    }
    tag.noResize = !isZero(slot[SlotNoResize]);
    tag.scrolling = {};
    if (const std::string_view scrolling = trimBlanks(scrollingAttribute(slot[SlotScrolling]));
        !scrolling.empty())
        tag.scrolling = scrolling.substr(scrolling.find('=') + 1);
    tag.marginWidth.reset();
    if (!isZero(slot[SlotMarginWidth]))
        tag.marginWidth = numericText(slot[SlotMarginWidth]);
    tag.marginHeight.reset();
    if (!isZero(slot[SlotMarginHeight]))
        tag.marginHeight = numericText(slot[SlotMarginHeight]);
    tag.frameBorder = isZero(slot[SlotFrameBorder]) ? "YES" : "NO";
}

void appendCellFrameTag(std::string &out, const Document &doc, int i)
{
    const std::string frameNumber = decimalText(static_cast<long long>(i) + 1);
    appendFrameTag(out, i < 0 || i >= MaxCells ? nullptr : &doc.CellAttributes[i], frameNumber);
}

// For a placeholder line ("!!" and digits), calls frame(slots, frameNumber) with the attribute
// slots of the cell it names (null when the index names none) and the number of the frame's
// default name; false when the line is no placeholder.
template<typename Frame>
bool forPlaceholder(const Document &doc, std::string_view line, Frame &&frame)
{
    if (line.size() < 3 || line.substr(0, 2) != "!!"
        || !std::all_of(line.begin() + 2, line.end(), isDigit))
        return false;
    // One or two digits, after leading zeros, name a cell; longer indexes name none.
    const std::string index = numericText(line.substr(2));
    int cell = MaxCells;
    if (index.size() <= 2) {
        cell = 0;
        for (const char digit : index)
            cell = cell * 10 + (digit - '0');
    }
    if (cell < MaxCells)
        frame(&doc.CellAttributes[cell], decimalText(static_cast<long long>(cell) + 1));
    else
        frame(nullptr, codePlusOne(index));
    return true;
}

// Appends the FRAME tag for a placeholder line; false when the line is no placeholder. An index
// that has no attribute row gets the tag of a cell without properties.
bool appendPlaceholderTag(std::string &out, const Document &doc, std::string_view line)
{
    return forPlaceholder(
        doc,
        line,
        [&](const std::array<std::string, AttributeSlots> *slots, const std::string &frameNumber) {
            appendFrameTag(out, slots, frameNumber);
        });
}

// The size pass: every size placeholder left by pass 1 gets its percentage and the border.
std::string applyProportionalSizes(const Document &doc, const std::string &text)
{
    const ParsedCodes codes(doc);
    const std::string_view border = doc.Borderbox != 0 ? " BORDER=5" : " BORDER=0";
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    std::size_t from = 0;
    for (auto at = text.find("##"); at != std::string::npos; at = text.find("##", from)) {
        result.append(text, from, at - from);
        auto end = at + 2;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const std::string code = text.substr(at + 2, end - at - 2);
        // The kind is read from the text as it stands after the earlier replacements.
        const auto lookBack = std::min<std::size_t>(result.size(), 7);
        const char kind = std::string_view(result).substr(result.size() - lookBack).find("COL")
                != std::string_view::npos
            ? 'C'
            : 'R';
        result += framesetSizes(doc, codes, code.empty() ? "0" : code, kind);
        result += border;
        from = end;
    }
    result.append(text, from);
    return result;
}

// The frame pass, line by line, so that text a tag brings in is never taken for a placeholder.
void appendFrameTags(std::string &out, const Document &doc, std::string_view text)
{
    forEachCrLfLine(text, [&](std::string_view line, bool last) {
        if (!appendPlaceholderTag(out, doc, line))
            out += line;
        if (!last)
            out += CrLf;
    });
}

} // namespace

std::string htmlAttributeValue(std::string_view value)
{
    std::string out;
    appendAttributeValue(out, value);
    return out;
}

std::string sizedSkeleton(const Document &doc)
{
    std::string skeleton = doc.framesetSkeleton;
    fixSizes(doc, skeleton);
    return applyProportionalSizes(doc, skeleton);
}

bool frameTagOfLine(const Document &doc, std::string_view line, FrameTagValues &tag)
{
    return forPlaceholder(
        doc,
        line,
        [&](const std::array<std::string, AttributeSlots> *slots, const std::string &frameNumber) {
            readFrameTagValues(tag, slots, frameNumber);
        });
}

void BuildHtmlDocument(Document &doc)
{
    ApplyFixedSizes(doc);
    const std::string sized = applyProportionalSizes(doc, doc.workSkeleton);
    std::string &page = doc.htmlText;
    page.clear();
    // Each cell placeholder grows into a tag of about seventy characters.
    page.reserve(sized.size() + std::size_t {80} * MaxCells);
    page += PageHead;
    appendFrameTags(page, doc, sized);
    page += PageTail;
}

std::string pageFileBytes(const Document &doc)
{
    return doc.htmlText + std::string(CrLf);
}

void ApplyFixedSizes(Document &doc)
{
    doc.workSkeleton = doc.framesetSkeleton;
    fixSizes(doc, doc.workSkeleton);
}

std::string FramesetSizes(const Document &doc, const std::string &code, char kind)
{
    return framesetSizes(doc, ParsedCodes(doc), code, kind);
}

std::string BuildFrameTag(const Document &doc, int i)
{
    std::string tag;
    appendCellFrameTag(tag, doc, i);
    return tag;
}

} // namespace mosaica
