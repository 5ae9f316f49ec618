#include "htmlexport.h"

#include "model/numbers.h"
#include "model/pathcode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace mosaica {

namespace {

constexpr std::string_view CrLf = "\r\n";

// The cells that exist, even when a damaged spec file left lastCell out of range.
int highestCell(const Document &doc)
{
    return std::min(doc.lastCell, MaxCells - 1);
}

bool isZero(std::string_view text)
{
    return numericText(text) == "0";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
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

struct HalfEntry
{
    std::string code;
    int index;
};

// The order of the sorted work lists: code text character by character, then the index.
bool entryBefore(const HalfEntry &a, const HalfEntry &b)
{
    if (a.code != b.code)
        return a.code < b.code;
    return a.index < b.index;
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

bool needsQuotes(std::string_view value)
{
    return value.empty() || value.find_first_of(" \t\n\f\r\"'=<>`&") != std::string_view::npos;
}

// The FRAME tag from a cell's attribute slots (null: none set) and the number of its default name.
std::string frameTag(const std::array<std::string, AttributeSlots> *slots,
                     const std::string &frameNumber)
{
    static const std::array<std::string, AttributeSlots> noSlots {};
    const auto &slot = slots ? *slots : noSlots;

    std::string tag = "<FRAME SRC=";
    tag += slot[SlotUrl].empty() ? std::string("xxxxx.htm") : htmlAttributeValue(slot[SlotUrl]);
    tag += " NAME=";
    tag += slot[SlotName].empty() ? "Frame" + frameNumber : htmlAttributeValue(slot[SlotName]);
    if (!isZero(slot[SlotNoResize]))
        tag += " NORESIZE ";

    const std::string &scrolling = slot[SlotScrolling];
    if (scrolling.empty()) {
        tag += " SCROLLING=AUTO ";
    } else {
        const std::string value = numericText(scrolling);
        if (value == "0")
            tag += " SCROLLING=AUTO";
        else if (value == "1")
            tag += " SCROLLING=YES ";
        else if (value == "2")
            tag += " SCROLLING=NO ";
    }

    if (!isZero(slot[SlotMarginWidth]))
        tag += " MARGINWIDTH= " + numericText(slot[SlotMarginWidth]);
    if (!isZero(slot[SlotMarginHeight]))
        tag += " MARGINHEIGHT= " + numericText(slot[SlotMarginHeight]);
    tag += isZero(slot[SlotFrameBorder]) ? " FRAMEBORDER=YES" : " FRAMEBORDER=NO";
    tag += ">";
    return tag;
}

// The FRAME tag for a placeholder line ("!!" and digits), or nothing when the line is no
// placeholder. An index that has no attribute row gets the tag of a cell without properties.
std::optional<std::string> placeholderTag(const Document &doc, std::string_view line)
{
    if (line.size() < 3 || line.substr(0, 2) != "!!"
        || !std::all_of(line.begin() + 2, line.end(), isDigit))
        return std::nullopt;
    const std::string index = numericText(line.substr(2));
    if (index.size() <= 2 && std::stoi(index) < MaxCells)
        return BuildFrameTag(doc, std::stoi(index));
    return frameTag(nullptr, codePlusOne(index));
}

// The size pass: every size placeholder left by pass 1 gets its percentage and the border.
std::string applyProportionalSizes(const Document &doc, std::string text)
{
    const std::string border = doc.Borderbox != 0 ? " BORDER=5" : " BORDER=0";
    std::size_t from = 0;
    for (auto at = text.find("##", from); at != std::string::npos; at = text.find("##", from)) {
        auto end = at + 2;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const std::string code = text.substr(at + 2, end - at - 2);
        const auto lookBack = std::min<std::size_t>(at, 7);
        const char kind
            = text.substr(at - lookBack, lookBack).find("COL") != std::string::npos ? 'C' : 'R';
        const std::string sizes = FramesetSizes(doc, code.empty() ? "0" : code, kind) + border;
        text.replace(at, end - at, sizes);
        // The inserted text holds no "#", so scanning on after it finds the same as from the top.
        from = at + sizes.size();
    }
    return text;
}

// The frame pass, line by line, so that text a tag brings in is never taken for a placeholder.
std::string applyFrameTags(const Document &doc, const std::string &text)
{
    std::string result;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(CrLf, start);
        const std::string_view line = std::string_view(text).substr(
            start, end == std::string::npos ? std::string::npos : end - start);
        if (const auto tag = placeholderTag(doc, line))
            result += *tag;
        else
            result += line;
        if (end == std::string::npos)
            break;
        result += CrLf;
        start = end + CrLf.size();
    }
    return result;
}

} // namespace

std::string htmlAttributeValue(std::string_view value)
{
    if (!needsQuotes(value))
        return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '&')
            quoted += "&amp;";
        else if (c == '"')
            quoted += "&quot;";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

void BuildHtmlDocument(Document &doc)
{
    ApplyFixedSizes(doc);
    const std::string body = applyFrameTags(doc, applyProportionalSizes(doc, doc.workSkeleton));
    doc.htmlText = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n" + body + "\r\n</HTML>";
}

void ApplyFixedSizes(Document &doc)
{
    doc.workSkeleton = doc.framesetSkeleton;
    for (int i = 0; i <= highestCell(doc); ++i) {
        const auto &slot = doc.CellAttributes[i];
        const bool fixedWidth = !isZero(slot[SlotFixedWidth]);
        const bool fixedHeight = !isZero(slot[SlotFixedHeight]);
        if (fixedWidth)
            fixFrameset(doc.workSkeleton, slot[SlotColumnMark], numericText(slot[SlotFixedWidth]));
        if (fixedHeight)
            fixFrameset(doc.workSkeleton, slot[SlotRowMark], numericText(slot[SlotFixedHeight]));
    }
}

std::string FramesetSizes(const Document &doc, const std::string &code, char kind)
{
    const std::string k = numericText(code);
    const std::string next = codePlusOne(k);
    std::vector<HalfEntry> firstHalf, secondHalf; // List1 and List2
    for (int i = 0; i <= highestCell(doc); ++i) {
        const std::string &c = doc.Thecell[i].Tag;
        if (codesEqual(c, k)) {
            const std::string &fixed
                = doc.CellAttributes[i][kind == 'C' ? SlotFixedWidth : SlotFixedHeight];
            if (numericValue(fixed) > 0)
                return numericText(fixed) + ",*";
        }
        const std::string_view head = std::string_view(c).substr(0, k.size());
        if (codesEqual(head, k))
            firstHalf.push_back({c, i});
        else if (codesEqual(head, next))
            secondHalf.push_back({c, i});
    }
    // Only a damaged spec file leaves a half empty; an even split is the neutral answer.
    if (firstHalf.empty() || secondHalf.empty())
        return "50%,*";
    std::sort(firstHalf.begin(), firstHalf.end(), entryBefore);
    std::sort(secondHalf.begin(), secondHalf.end(), entryBefore);

    const Cell &topLeft = doc.Thecell[firstHalf.front().index];
    const Cell &firstEnd = doc.Thecell[firstHalf.back().index];
    const Cell &wholeEnd = doc.Thecell[secondHalf.back().index];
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

std::string BuildFrameTag(const Document &doc, int i)
{
    const std::string frameNumber = decimalText(static_cast<long long>(i) + 1);
    if (i < 0 || i >= MaxCells)
        return frameTag(nullptr, frameNumber);
    return frameTag(&doc.CellAttributes[i], frameNumber);
}

} // namespace mosaica
