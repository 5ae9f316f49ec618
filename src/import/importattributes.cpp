#include "importattributes.h"

#include "export/pagevalues.h"
#include "import/importreport.h"
#include "model/numbers.h"
#include "text/text.h"

#include <algorithm>
#include <map>
#include <optional>

namespace mosaica {

namespace {

// The values of a page's frames carried into their cells, with what the design could not keep.
class FrameValues
{
public:
    FrameValues(const std::vector<const PageNode *> &elements,
                const ImportShape &shape,
                const PageText &text,
                bool mosaicaPage)
        : m_mosaicaPage(mosaicaPage)
        , m_keepWindows1252(text.guessed && text.encoding == "windows-1252")
        , m_encoding(text.encoding)
        , m_frameCount(shape.frames.size())
    {
        for (const PageNode *element : elements) {
            if (const std::string *name = element->attribute("name"))
                m_pageNames.insert(*name);
        }
    }

    void carry(Document &doc, const ImportedFrame &frame, const PageNode &element)
    {
        auto &slots = doc.CellAttributes[frame.cell];
        storeText(doc, frame, element, SlotUrl, "src");
        storeText(doc, frame, element, SlotName, "name");
        if (slots[SlotUrl].empty())
            m_noSource.push_back(frame.pageIndex + 1);
        if (slots[SlotName].empty()) {
            // The name the page Mosaica writes for a cell without one, unless the page uses it.
            const std::string written = "Frame" + std::to_string(frame.cell + 1);
            std::string name = written;
            for (int k = 2; m_pageNames.count(name); ++k)
                name = written + "-" + std::to_string(k);
            if (name != written)
                slots[SlotName] = name;
            m_noName.emplace_back(frame.pageIndex + 1, name);
        }
        for (const auto &[slot, name] : {std::pair {SlotMarginWidth, "marginwidth"},
                                         std::pair {SlotMarginHeight, "marginheight"}}) {
            if (const std::string *value = element.attribute(name))
                storeMargin(doc, frame, slot, name, *value);
        }
        if (element.attribute("noresize"))
            slots[SlotNoResize] = "1";
        if (const std::string *scrolling = element.attribute("scrolling")) {
            const std::string value = asciiLowerCase(trimHtmlSpaces(*scrolling));
            if (value == "yes" || value == "on")
                slots[SlotScrolling] = "1";
            else if (value == "no" || value == "off" || value == "noscroll")
                slots[SlotScrolling] = "2";
            else if (value == "auto")
                slots[SlotScrolling] = element.scrollingBeforeTwoBlanks ? "" : "0";
            else
                dropValue(frame,
                          "scrolling",
                          "unknown",
                          quotedForReport(*scrolling) + " is none of yes, no and auto.");
        } else if (m_mosaicaPage) {
            // Mosaica leaves SCROLLING out only for a choice typed into the list, not picked.
            slots[SlotScrolling] = "-1";
        }
        if (element.frameBorder)
            slots[SlotFrameBorder] = *element.frameBorder ? "0" : "1";
        else if (!frame.frameBorder)
            slots[SlotFrameBorder] = "1";
        doc.Thescroll[frame.cell].Visible = slots[SlotScrolling] != "2";
    }

    void report(std::vector<std::string> &report)
    {
        // A design of one cell writes no frame at all, which its own line of the report says.
        if (m_frameCount == 1) {
            m_frameLines.appendTo(report);
            return;
        }
        for (const auto &[number, names] : m_zeroMargins) {
            std::string both = names.front();
            if (names.size() > 1)
                both += " and " + names.back();
            m_frameLines.add("zero margin",
                             "Frame " + std::to_string(number) + " has " + both + " 0"
                                 + ", which the page Mosaica writes leaves out: browsers give "
                                   "the frame their default margin of 8 pixels instead.");
        }
        m_frameLines.appendTo(report);
        if (!m_noSource.empty())
            report.emplace_back("The page gives " + framesListedForReport(m_noSource)
                                + " no SRC, so browsers show "
                                + (m_noSource.size() == 1 ? "it" : "them")
                                + " empty; the page Mosaica writes gives "
                                + (m_noSource.size() == 1 ? "it" : "them")
                                + " the placeholder xxxxx.htm, a page that does not exist.");
        if (!m_noName.empty()) {
            std::vector<int> numbers;
            std::vector<std::string> names;
            for (const auto &[number, name] : m_noName) {
                numbers.push_back(number);
                names.push_back(name);
            }
            report.emplace_back("The page gives " + framesListedForReport(numbers)
                                + " no NAME; the page Mosaica writes names "
                                + (numbers.size() == 1 ? "it " : "them ") + listedForReport(names)
                                + ".");
        }
    }

private:
    // kind: what the lines of the frames share (why the value was left out).
    void dropValue(const ImportedFrame &frame,
                   const std::string &name,
                   std::string_view kind,
                   const std::string &why)
    {
        m_frameLines.add(name + " " + std::string(kind),
                         asciiUpperCase(name) + " of frame " + std::to_string(frame.pageIndex + 1)
                             + " was left out: " + why);
    }

    // Stores a text value unless a spec file cannot hold it.
    void storeText(Document &doc,
                   const ImportedFrame &frame,
                   const PageNode &element,
                   Slot slot,
                   const std::string &name)
    {
        const std::string *value = element.attribute(name);
        if (!value)
            return;
        if (value->find(';') != std::string::npos)
            dropValue(
                frame, name, "semicolon", "it holds a \";\", which a spec file cannot store.");
        else if (value->find_first_of("\r\n") != std::string::npos)
            dropValue(frame,
                      name,
                      "line break",
                      "it holds a line break, which a spec file cannot store.");
        else
            doc.CellAttributes[frame.cell][slot] = storedText(element, name, slot);
        if (slot == SlotUrl)
            reportQueryEncoding(frame, doc.CellAttributes[frame.cell][slot]);
    }

    // A browser sends the query of an address in the page's encoding; the page Mosaica writes
    // gives every character beyond ASCII in UTF-8.
    void reportQueryEncoding(const ImportedFrame &frame, const std::string &src)
    {
        if (m_encoding.starts_with("UTF-") || writtenSource(src) == src || m_frameCount == 1)
            return;
        const auto query = src.find('?');
        const std::string_view asked = std::string_view(src).substr(0, src.find('#'));
        if (query == std::string::npos || query > asked.size()
            || std::all_of(asked.begin() + static_cast<std::ptrdiff_t>(query),
                           asked.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return;
        m_frameLines.add("query",
                         "The SRC of frame " + std::to_string(frame.pageIndex + 1)
                             + " has characters beyond ASCII after its \"?\": the original page "
                               "sends them in "
                             + m_encoding + ", the page Mosaica writes in UTF-8.");
    }

    // The value as the design keeps it: bytes the page wrote in Windows-1252 stay those bytes,
    // and a SRC Mosaica wrote in percent-encoded UTF-8 is the text typed.
    std::string storedText(const PageNode &element, const std::string &name, Slot slot) const
    {
        const auto attr = std::find_if(element.attributes.begin(),
                                       element.attributes.end(),
                                       [&](const PageAttribute &a) { return a.name == name; });
        std::string value = attr->value;
        // Only bytes are kept: characters written as references were typed as characters.
        if (m_keepWindows1252 && !attr->writtenInAscii) {
            if (auto bytes = encodeWindows1252(value))
                value = std::move(*bytes);
        }
        return slot == SlotUrl ? typedSource(value) : value;
    }

    // A margin as the number of pixels it begins with.
    void storeMargin(Document &doc,
                     const ImportedFrame &frame,
                     Slot slot,
                     const std::string &name,
                     const std::string &value)
    {
        const std::string trimmed(trimHtmlSpaces(value));
        const auto digits
            = std::find_if(trimmed.begin(), trimmed.end(), [](char c) { return !isDigit(c); })
            - trimmed.begin();
        if (digits == 0) {
            dropValue(
                frame, name, "no number", quotedForReport(value) + " is no number of pixels.");
            return;
        }
        std::string &stored = doc.CellAttributes[frame.cell][slot];
        stored = numericText(trimmed.substr(0, static_cast<std::size_t>(digits)));
        // The page Mosaica writes has no margin of 0: browsers give such a frame their own.
        if (stored == "0")
            m_zeroMargins[frame.pageIndex + 1].push_back(asciiUpperCase(name));
        if (static_cast<std::size_t>(digits) != trimmed.size())
            m_frameLines.add(name + " read as",
                             asciiUpperCase(name) + " of frame "
                                 + std::to_string(frame.pageIndex + 1) + " was read as " + stored
                                 + " from " + quotedForReport(value) + ".");
    }

    bool m_mosaicaPage = false;
    // A page that names no encoding and is no UTF-8 keeps the bytes of its values, as a spec file
    // keeps them: its text then shows as it did, and the page Mosaica writes has the same bytes.
    bool m_keepWindows1252 = false;
    std::string m_encoding;
    std::size_t m_frameCount = 0;
    std::set<std::string> m_pageNames;
    std::map<int, std::vector<std::string>> m_zeroMargins; ///< by frame number
    std::vector<int> m_noSource;
    std::vector<std::pair<int, std::string>> m_noName; ///< frame number, name written
    FrameLines m_frameLines;
};

// BORDER of the outermost frameset, else of the first nested one that has one.
std::optional<int> firstBorder(const PageNode &node)
{
    if (node.border)
        return node.border;
    for (const auto &child : node.children) {
        if (child.frameset) {
            if (const auto border = firstBorder(child))
                return border;
        }
    }
    return std::nullopt;
}

} // namespace

void carryFrameAttributes(Document &doc,
                          const PageNode &outermost,
                          const ImportShape &shape,
                          const PageText &text,
                          bool mosaicaPage,
                          std::vector<std::string> &report)
{
    const std::vector<const PageNode *> elements = frameElements(outermost);
    FrameValues values(elements, shape, text, mosaicaPage);
    for (const ImportedFrame &frame : shape.frames)
        values.carry(doc, frame, *elements[static_cast<std::size_t>(frame.pageIndex)]);
    values.report(report);
}

void carryBorders(Document &doc, const PageNode &outermost)
{
    if (const auto border = firstBorder(outermost))
        doc.Borderbox = *border != 0 ? 1 : 0;
    else
        doc.Borderbox = outermost.frameBorder.value_or(true) ? 1 : 0;
}

} // namespace mosaica
