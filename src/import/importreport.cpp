#include "importreport.h"

#include <algorithm>

namespace mosaica {

std::string shortenedForReport(std::string_view text)
{
    if (text.size() <= MaxQuotedLength)
        return std::string(text);
    // Cut before a character, never inside one.
    std::size_t cut = MaxQuotedLength;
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

void FrameLines::add(std::string_view kind, std::string line)
{
    auto found = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind &k) {
        return k.name == kind;
    });
    if (found == m_kinds.end()) {
        m_kinds.push_back({std::string(kind), {}, 0});
        found = m_kinds.end() - 1;
    }
    if (found->lines.size() < MaxLinesPerKind)
        found->lines.push_back(std::move(line));
    else
        ++found->more;
}

void FrameLines::appendTo(std::vector<std::string> &report) const
{
    for (const Kind &kind : m_kinds) {
        report.insert(report.end(), kind.lines.begin(), kind.lines.end());
        if (kind.more > 0)
            report.push_back("The same goes for " + std::to_string(kind.more) + " more "
                             + (kind.more == 1 ? "frame." : "frames."));
    }
}

} // namespace mosaica
