#include "frameimport.h"

#include "export/htmlexport.h"
#include "export/pagevalues.h"
#include "layout/framepage.h"
#include "importreport.h"
#include "pagereader.h"
#include "model/quietdesktop.h"
#include "model/numbers.h"
#include "model/split.h"
#include "text/text.h"
#include "pagetext.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace mosaica {

namespace {

// "1 frame", "2 frames": a count with its noun (or the noun alone when it is empty).
std::string counted(int count, const std::string &noun)
{
    return std::to_string(count) + (noun.empty() ? "" : " " + noun + (count == 1 ? "" : "s"));
}

// "1", "1 and 2", "1, 2 and 3", and past a few numbers "1, 2, ... 8 and 43 more".
std::string listed(const std::vector<int> &numbers)
{
    std::vector<std::string> items;
    items.reserve(numbers.size());
    for (const int n : numbers)
        items.push_back(std::to_string(n));
    return listedForReport(items);
}

// The width of the borders a browser draws between the frameset's rows or columns.
int bordersBetween(const PageNode &frameset)
{
    if (!frameset.frameBorder.value_or(true))
        return 0;
    if (frameset.border)
        return *frameset.border == 0 ? 0 : std::max(*frameset.border, 1);
    return DefaultFrameBorder;
}

int framesIn(const PageNode &node)
{
    int n = node.frameset ? 0 : 1;
    for (const auto &child : node.children)
        n += framesIn(child);
    return n;
}

// "frame 1", "frames 1 and 2".
std::string framesListed(const std::vector<int> &numbers)
{
    return (numbers.size() == 1 ? "frame " : "frames ") + listed(numbers);
}

// The smallest extent, in twips, in which a split keeps its percentage. Below it the float
// error of the cells' edges (hundredths of a twip) could make the generator round to another.
constexpr double SmallestPercentWhole = 4;
// A 0% split that must leave its first half some room gives it this part of the whole (0.25%,
// which the generator still writes as 0%); a 100% split leaves it to its second half.
constexpr int NearlyNone = 400;
// More room than any design window has: nesting multiplies needs, and they stay finite.
constexpr double UnplaceableRoom = 1e12;

// The window sizes, besides the design's own, at which an import is checked against the page.
constexpr std::array<std::array<int, 2>, 8> CheckedViewports {
    {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {333, 217}, {97, 61},
     {160, 120}}};

// How the generated page will size one split.
enum class Sizing { Layout, Percent, FixFirst, FixSecond };

// The design as a tree of splits, before any cell exists.
struct ShapeNode
{
    int frame = -1; ///< leaf: index into the imported frames
    bool columns = false;
    int first = -1; ///< split: node indexes of its two halves
    int second = -1;
    Sizing sizing = Sizing::Layout;
    long long value = 0; ///< the percentage or the fixed size

    // Filled while the design is built.
    int keptCell = -1;
    int newCell = -1;
    std::string code;
};

struct ImportedFrame
{
    const PageNode *node = nullptr;
    bool frameBorder = true; ///< the FRAMEBORDER the frame shows, inherited when it has none
    int pageIndex = 0; ///< its place among all FRAME elements of the page
    int cell = -1;
};

struct Entry
{
    int shape;
    FrameLength length;
};

class Importer
{
public:
    Importer(const PageNode &outermost,
             bool mosaicaPage,
             const PageText &text,
             std::vector<std::string> &report)
        : m_report(report)
        , m_mosaicaPage(mosaicaPage)
        , m_keepWindows1252(text.guessed && text.encoding == "windows-1252")
        , m_encoding(text.encoding)
    {
        collectFrames(outermost);
        m_root = buildFrameset(outermost, true);
    }

    std::optional<int> root() const { return m_root; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }
    int droppedFrames() const { return m_droppedFrames; }
    long long droppedEntries() const { return m_droppedEntries; }

    /** Builds the design in doc (freshly reset); false if a split was refused. */
    bool build(Document &doc, const std::vector<FrameRect> &rects)
    {
        m_rects = &rects;
        // The design window's area, taken before splitting cell 0 halves it.
        const Cell area = doc.Thecell[0];
        if (!split(doc, *m_root, 0))
            return false;
        place(doc, *m_root, area.Left, area.Top, area.Width, area.Height);
        fixSizes(doc);
        for (const auto &frame : m_frames)
            setAttributes(doc, frame);
        reportPlaceholders();
        return true;
    }

    /** The page-order indexes of the imported frames, in the order the design writes them. */
    std::vector<int> writtenOrder() const
    {
        std::vector<int> order;
        collectLeaves(*m_root, order);
        for (int &i : order)
            i = m_frames[static_cast<std::size_t>(i)].pageIndex;
        return order;
    }

private:
    void collectFrames(const PageNode &node)
    {
        if (!node.frameset) {
            m_pageIndex[&node] = m_pageFrames++;
            if (const std::string *name = node.attribute("name"))
                m_pageNames.insert(*name);
            return;
        }
        for (const auto &child : node.children)
            collectFrames(child);
    }

    int addNode(ShapeNode node)
    {
        m_shapes.push_back(std::move(node));
        return static_cast<int>(m_shapes.size()) - 1;
    }

    std::optional<int> buildFrameset(const PageNode &frameset, bool inherited)
    {
        const bool frameBorder = frameset.frameBorder.value_or(inherited);
        const std::size_t rows = std::max<std::size_t>(frameset.rows.size(), 1);
        const std::size_t cols = std::max<std::size_t>(frameset.cols.size(), 1);
        const auto entryOf = [](const std::vector<FrameLength> &list, std::size_t i) {
            return i < list.size() ? list[i] : FrameLength {};
        };
        // Only the first rows x cols children are shown; entries past the children stay empty.
        const std::size_t entries = rows * cols;
        const std::size_t shown = std::min(entries, frameset.children.size());
        for (std::size_t k = shown; k < frameset.children.size(); ++k)
            m_droppedFrames += framesIn(frameset.children[k]);
        m_droppedEntries += static_cast<long long>(entries - shown);

        std::vector<Entry> rowEntries;
        for (std::size_t r = 0; r * cols < shown; ++r) {
            std::vector<Entry> colEntries;
            for (std::size_t c = 0; c < cols && r * cols + c < shown; ++c) {
                const std::size_t k = r * cols + c;
                const PageNode &child = frameset.children[k];
                std::optional<int> shape;
                if (child.frameset) {
                    shape = buildFrameset(child, frameBorder);
                } else {
                    ImportedFrame frame;
                    frame.node = &child;
                    frame.frameBorder = child.frameBorder.value_or(frameBorder);
                    frame.pageIndex = m_pageIndex[&child];
                    m_frames.push_back(frame);
                    ShapeNode leaf;
                    leaf.frame = static_cast<int>(m_frames.size()) - 1;
                    shape = addNode(leaf);
                }
                if (shape)
                    colEntries.push_back({*shape, entryOf(frameset.cols, c)});
                else
                    ++m_droppedEntries;
            }
            if (const auto row = chain(colEntries, 0, true))
                rowEntries.push_back({*row, entryOf(frameset.rows, r)});
        }
        return chain(rowEntries, 0, false);
    }

    static bool wholePixels(const FrameLength &length)
    {
        return length.unit == FrameLength::Unit::Pixels && length.value >= 1
            && length.value <= 1e9 && length.value == std::floor(length.value);
    }

    // Entries from `from` on as nested two-way splits: the first is kept, the rest split again.
    std::optional<int> chain(const std::vector<Entry> &entries, std::size_t from, bool columns)
    {
        if (from >= entries.size())
            return std::nullopt;
        if (from + 1 == entries.size())
            return entries[from].shape;
        const auto rest = chain(entries, from + 1, columns);
        ShapeNode node;
        node.columns = columns;
        node.first = entries[from].shape;
        node.second = *rest;
        const FrameLength &mine = entries[from].length;
        const FrameLength &last = entries.back().length;
        // Pixel sizes stay fixed only beside an entry that takes what is left; alone, a browser
        // stretches them in proportion, as a percentage does.
        const bool othersTakeTheRest
            = std::any_of(entries.begin(), entries.end(), [](const Entry &e) {
                  return e.length.unit != FrameLength::Unit::Pixels;
              });
        if (!othersTakeTheRest) {
            node.sizing = Sizing::Layout;
        } else if (wholePixels(mine)) {
            node.sizing = Sizing::FixFirst;
            node.value = static_cast<long long>(mine.value);
        } else if (from + 2 == entries.size() && wholePixels(last)) {
            node.sizing = Sizing::FixSecond;
            node.value = static_cast<long long>(last.value);
        } else if (from == 0 && entries.size() == 2 && mine.unit == FrameLength::Unit::Percent
                   && mine.value >= 0 && mine.value <= 100 && mine.value == std::floor(mine.value)
                   && last.unit == FrameLength::Unit::Relative) {
            node.sizing = Sizing::Percent;
            node.value = static_cast<long long>(mine.value);
        }
        return addNode(node);
    }

    bool split(Document &doc, int shape, int cell)
    {
        ShapeNode &node = m_shapes[static_cast<std::size_t>(shape)];
        if (node.frame >= 0) {
            m_frames[static_cast<std::size_t>(node.frame)].cell = cell;
            return true;
        }
        // The cell is made wide enough that halving never refuses; geometry is set afterwards.
        const float room = 4096.0f
            + 2.0f * static_cast<float>(std::max(doc.colSplits, doc.rowSplits));
        doc.Thecell[cell].Width = std::max(doc.Thecell[cell].Width, room);
        doc.Thecell[cell].Height = std::max(doc.Thecell[cell].Height, room);
        doc.selectedCell = cell;
        const int before = doc.lastCell;
        // SplitCell reports to the desktop; an import makes only splits that succeed.
        QuietDesktop quiet(MessageAnswer::Cancel);
        SplitCell(doc, quiet, node.columns ? ColumnSplit : RowSplit);
        if (doc.lastCell != before + 1)
            return false;
        ShapeNode &done = m_shapes[static_cast<std::size_t>(shape)];
        done.keptCell = cell;
        done.newCell = doc.lastCell;
        done.code = doc.Thecell[cell].Tag;
        const int first = done.first, second = done.second, added = done.newCell;
        return split(doc, first, cell) && split(doc, second, added);
    }

    void collectLeaves(int shape, std::vector<int> &frames) const
    {
        const ShapeNode &node = m_shapes[static_cast<std::size_t>(shape)];
        if (node.frame >= 0) {
            frames.push_back(node.frame);
            return;
        }
        collectLeaves(node.first, frames);
        collectLeaves(node.second, frames);
    }

    // The extent in pixels that the browser gives the frames of a subtree along one axis.
    double extentOf(int shape, bool columns) const
    {
        std::vector<int> frames;
        collectLeaves(shape, frames);
        long long low = 0, high = 0;
        bool any = false;
        for (const int f : frames) {
            const auto index = static_cast<std::size_t>(m_frames[static_cast<std::size_t>(f)].pageIndex);
            if (index >= m_rects->size())
                continue;
            const FrameRect &r = (*m_rects)[index];
            const long long start = columns ? r.left : r.top;
            const long long end = start + (columns ? r.width : r.height);
            low = any ? std::min(low, start) : start;
            high = any ? std::max(high, end) : end;
            any = true;
        }
        return any ? static_cast<double>(high - low) : 0.0;
    }

    // The percentage the generator will write for a split that has no fixed size written: the
    // page's own, else the share the browser gave the first half.
    long long percentOf(const ShapeNode &node) const
    {
        if (node.sizing == Sizing::Percent)
            return node.value;
        const double a = extentOf(node.first, node.columns);
        const double b = extentOf(node.second, node.columns);
        const double ratio = a + b > 0 ? a / (a + b) : 0.5;
        return std::clamp(static_cast<long long>(std::floor(100 * ratio + 0.5)), 0LL, 100LL);
    }

    // The room along one axis that a subtree needs so that every percentage split inside it
    // writes its percentage again: the generator writes 0% for a frameset of no extent, so a
    // percentage squeezed to nothing would not come back when the page is imported again.
    double roomFor(const Document &doc, int shape, bool columns) const
    {
        const ShapeNode &node = m_shapes[static_cast<std::size_t>(shape)];
        if (node.frame >= 0)
            return 0;
        const double a = roomFor(doc, node.first, columns);
        const double b = roomFor(doc, node.second, columns);
        if (node.columns != columns)
            return std::max(a, b);
        if (fixedCell(doc, node) >= 0)
            return a + b;
        return std::min(percentRoom(percentOf(node), a, b), UnplaceableRoom);
    }

    // The extent a split writing the percentage needs when its halves need a and b.
    static double percentRoom(long long percent, double a, double b)
    {
        // Past the real need, so that the rounding of one level never starves the next.
        constexpr double Margin = 1.01;
        if (percent <= 0)
            return a > 0 ? std::max(a * NearlyNone, b * NearlyNone / (NearlyNone - 1)) * Margin : b;
        if (percent >= 100)
            return b > 0 ? std::max(b * NearlyNone, a * NearlyNone / (NearlyNone - 1)) * Margin
                         : std::max(a, SmallestPercentWhole * Margin);
        const auto p = static_cast<double>(percent);
        return std::max({SmallestPercentWhole, a * 100 / p, b * 100 / (100 - p)}) * Margin;
    }

    // A first half that makes the generator write exactly the percentage and leaves each half
    // the room it needs; none when the extent is too small for that.
    static std::optional<float> exactFirst(float whole, long long percent, double a, double b)
    {
        if (percent > 0 && whole < SmallestPercentWhole)
            return std::nullopt;
        // Away from the rounding boundary, so that the generator's own arithmetic on the cells'
        // edges, a few float steps off, still rounds to the same percentage.
        const auto gives = [&](float first) {
            const double share = 100.0 * first / whole;
            return first >= 0 && first <= whole
                && std::abs(share - static_cast<double>(percent)) < 0.45 && first >= a
                && whole - first >= b;
        };
        const float ideal = whole * static_cast<float>(percent) / 100.0f;
        const auto near = static_cast<float>(roundHalfEven(ideal));
        const float sliver = whole / static_cast<float>(NearlyNone);
        for (const float candidate : {near, near - 1, near + 1, ideal, sliver, whole - sliver}) {
            if (gives(candidate))
                return candidate;
        }
        return std::nullopt;
    }

    // Where a split divides its extent. A half that needs room keeps it wherever the extent
    // allows, and a split written as a percentage is placed as an import of that percentage
    // places it, so that the page comes back the same when it is imported again.
    float firstExtent(const Document &doc, const ShapeNode &node, float whole) const
    {
        const double a = roomFor(doc, node.first, node.columns);
        const double b = roomFor(doc, node.second, node.columns);
        if (fixedCell(doc, node) >= 0) {
            // A fixed size is written as such; the cells show the browser's layout. The halves'
            // room holds a margin, so an extent a float step short of it still carries theirs.
            const double browserA = extentOf(node.first, node.columns);
            const double browserB = extentOf(node.second, node.columns);
            const double ratio = browserA + browserB > 0 ? browserA / (browserA + browserB) : 0.5;
            const auto first = static_cast<float>(roundHalfEven(whole * ratio));
            if (a + b > 0 && whole >= (a + b) * (1 - 1e-4)) {
                const auto low = static_cast<float>(a);
                return std::clamp(first, low, std::max(low, whole - static_cast<float>(b)));
            }
            return first;
        }
        const long long percent = percentOf(node);
        if (const auto first = exactFirst(whole, percent, a, b))
            return *first;
        // Too little room to carry everything: the percentage alone, or nothing at all when the
        // extent is too small to hold one, which the generator writes as 0% every time.
        if (percent > 0 && whole >= SmallestPercentWhole)
            return exactFirst(whole, percent, 0, 0).value_or(0.0f);
        return 0.0f;
    }

    void place(Document &doc, int shape, float left, float top, float width, float height)
    {
        const ShapeNode &node = m_shapes[static_cast<std::size_t>(shape)];
        if (node.frame >= 0) {
            Cell &cell = doc.Thecell[m_frames[static_cast<std::size_t>(node.frame)].cell];
            cell.Left = left;
            cell.Top = top;
            cell.Width = width;
            cell.Height = height;
            return;
        }
        const float whole = node.columns ? width : height;
        const float first
            = std::clamp(firstExtent(doc, node, whole), 0.0f, std::max(whole, 0.0f));
        if (node.columns) {
            place(doc, node.first, left, top, first, height);
            place(doc, node.second, left + first, top, width - first, height);
        } else {
            place(doc, node.first, left, top, width, first);
            place(doc, node.second, left, top + first, width, height - first);
        }
    }

    // The cell that keeps a split's pixel size; the generator writes the size only while that
    // cell carries the split's mark, which a later split of the cell along the same axis takes.
    static int fixedCell(const Document &doc, const ShapeNode &node)
    {
        if (node.frame >= 0
            || (node.sizing != Sizing::FixFirst && node.sizing != Sizing::FixSecond))
            return -1;
        const bool first = node.sizing == Sizing::FixFirst;
        const int cell = first ? node.keptCell : node.newCell;
        const Slot mark = node.columns ? SlotColumnMark : SlotRowMark;
        return doc.CellAttributes[cell][mark] == node.code + (first ? "A" : "B") ? cell : -1;
    }

    // A pixel size goes to the cell whose split mark makes the generator write it in place.
    void fixSizes(Document &doc) const
    {
        for (const ShapeNode &node : m_shapes) {
            if (const int cell = fixedCell(doc, node); cell >= 0)
                doc.CellAttributes[cell][node.columns ? SlotFixedWidth : SlotFixedHeight]
                    = decimalText(node.value);
        }
    }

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
    void storeText(Document &doc, const ImportedFrame &frame, Slot slot, const std::string &name)
    {
        const std::string *value = frame.node->attribute(name);
        if (!value)
            return;
        if (value->find(';') != std::string::npos)
            dropValue(frame, name, "semicolon", "it holds a \";\", which a spec file cannot store.");
        else if (value->find_first_of("\r\n") != std::string::npos)
            dropValue(frame, name, "line break", "it holds a line break, which a spec file cannot store.");
        else
            doc.CellAttributes[frame.cell][slot] = storedText(*frame.node, name, slot);
        if (slot == SlotUrl)
            reportQueryEncoding(frame, doc.CellAttributes[frame.cell][slot]);
    }

    // A browser sends the query of an address in the page's encoding; the page Mosaica writes
    // gives every character beyond ASCII in UTF-8.
    void reportQueryEncoding(const ImportedFrame &frame, const std::string &src)
    {
        if (m_encoding.starts_with("UTF-") || writtenSource(src) == src || m_frames.size() == 1)
            return;
        const auto query = src.find('?');
        const std::string_view asked = std::string_view(src).substr(0, src.find('#'));
        if (query == std::string::npos || query > asked.size()
            || std::all_of(asked.begin() + static_cast<std::ptrdiff_t>(query), asked.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x80;
               }))
            return;
        m_frameLines.add("query", "The SRC of frame " + std::to_string(frame.pageIndex + 1)
                              + " has characters beyond ASCII after its \"?\": the original page "
                                "sends them in "
                              + m_encoding + ", the page Mosaica writes in UTF-8.");
    }

    // The value as the design keeps it: bytes the page wrote in Windows-1252 stay those bytes,
    // and a SRC Mosaica wrote in percent-encoded UTF-8 is the text typed.
    std::string storedText(const PageNode &node, const std::string &name, Slot slot) const
    {
        const auto attr = std::find_if(node.attributes.begin(),
                                       node.attributes.end(),
                                       [&](const PageAttribute &a) { return a.name == name; });
        std::string value = attr->value;
        // Only bytes are kept: characters written as references were typed as characters.
        if (m_keepWindows1252 && !attr->writtenInAscii) {
            if (auto bytes = encodeWindows1252(value))
                value = std::move(*bytes);
        }
        return slot == SlotUrl ? typedSource(value) : value;
    }

    void storeMargin(Document &doc, const ImportedFrame &frame, Slot slot, const std::string &name)
    {
        const std::string *value = frame.node->attribute(name);
        if (!value)
            return;
        const std::string trimmed(trimHtmlSpaces(*value));
        const auto digits = std::find_if(trimmed.begin(), trimmed.end(), [](char c) {
                                return !isDigit(c);
                            })
            - trimmed.begin();
        if (digits == 0) {
            dropValue(frame, name, "no number", quotedForReport(*value) + " is no number of pixels.");
            return;
        }
        doc.CellAttributes[frame.cell][slot] = numericText(trimmed.substr(0, static_cast<std::size_t>(digits)));
        // The page Mosaica writes has no margin of 0: browsers give such a frame their own.
        if (doc.CellAttributes[frame.cell][slot] == "0")
            m_zeroMargins[frame.pageIndex + 1].push_back(asciiUpperCase(name));
        if (static_cast<std::size_t>(digits) != trimmed.size())
            m_frameLines.add(name + " read as",
                             asciiUpperCase(name) + " of frame " + std::to_string(frame.pageIndex + 1)
                                 + " was read as " + doc.CellAttributes[frame.cell][slot] + " from "
                                 + quotedForReport(*value) + ".");
    }

    void setAttributes(Document &doc, const ImportedFrame &frame)
    {
        auto &slots = doc.CellAttributes[frame.cell];
        storeText(doc, frame, SlotUrl, "src");
        storeText(doc, frame, SlotName, "name");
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
        storeMargin(doc, frame, SlotMarginWidth, "marginwidth");
        storeMargin(doc, frame, SlotMarginHeight, "marginheight");
        if (frame.node->attribute("noresize"))
            slots[SlotNoResize] = "1";
        if (const std::string *scrolling = frame.node->attribute("scrolling")) {
            const std::string value = asciiLowerCase(trimHtmlSpaces(*scrolling));
            if (value == "yes" || value == "on")
                slots[SlotScrolling] = "1";
            else if (value == "no" || value == "off" || value == "noscroll")
                slots[SlotScrolling] = "2";
            else if (value == "auto")
                slots[SlotScrolling] = frame.node->scrollingBeforeTwoBlanks ? "" : "0";
            else
                dropValue(frame,
                          "scrolling",
                          "unknown",
                          quotedForReport(*scrolling) + " is none of yes, no and auto.");
        } else if (m_mosaicaPage) {
            // Mosaica leaves SCROLLING out only for a choice typed into the list, not picked.
            slots[SlotScrolling] = "-1";
        }
        if (frame.node->frameBorder)
            slots[SlotFrameBorder] = *frame.node->frameBorder ? "0" : "1";
        else if (!frame.frameBorder)
            slots[SlotFrameBorder] = "1";
        doc.Thescroll[frame.cell].Visible = slots[SlotScrolling] != "2";
    }

    void reportPlaceholders()
    {
        // A design of one cell writes no frame at all, which its own line of the report says.
        if (m_frames.size() == 1) {
            m_frameLines.appendTo(m_report);
            return;
        }
        for (const auto &[number, names] : m_zeroMargins) {
            std::string both = names.front();
            if (names.size() > 1)
                both += " and " + names.back();
            m_frameLines.add("zero margin", "Frame " + std::to_string(number) + " has " + both + " 0"
                                  + ", which the page Mosaica writes leaves out: browsers give "
                                    "the frame their default margin of 8 pixels instead.");
        }
        m_frameLines.appendTo(m_report);
        if (!m_noSource.empty())
            m_report.emplace_back(
                "The page gives " + framesListed(m_noSource)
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
            m_report.emplace_back("The page gives " + framesListed(numbers)
                                  + " no NAME; the page Mosaica writes names "
                                  + (numbers.size() == 1 ? "it " : "them ")
                                  + listedForReport(names) + ".");
        }
    }

    std::vector<std::string> &m_report;
    bool m_mosaicaPage = false;
    // A page that names no encoding and is no UTF-8 keeps the bytes of its values, as a spec file
    // keeps them: its text then shows as it did, and the page Mosaica writes has the same bytes.
    bool m_keepWindows1252 = false;
    std::string m_encoding;
    std::vector<ShapeNode> m_shapes;
    std::vector<ImportedFrame> m_frames;
    std::map<const PageNode *, int> m_pageIndex;
    std::set<std::string> m_pageNames;
    std::map<int, std::vector<std::string>> m_zeroMargins; ///< by frame number
    std::vector<int> m_noSource;
    std::vector<std::pair<int, std::string>> m_noName; ///< frame number, name written
    FrameLines m_frameLines;

    int m_pageFrames = 0;
    int m_droppedFrames = 0;
    long long m_droppedEntries = 0;
    std::optional<int> m_root;
    const std::vector<FrameRect> *m_rects = nullptr;
};

// The frames a browser shows: in each frameset, those of its first rows x cols children.
int shownFrames(const PageNode &node)
{
    if (!node.frameset)
        return 1;
    const std::size_t entries = std::max<std::size_t>(node.rows.size(), 1)
        * std::max<std::size_t>(node.cols.size(), 1);
    const std::size_t shown = std::min(entries, node.children.size());
    int frames = 0;
    for (std::size_t k = 0; k < shown; ++k)
        frames += shownFrames(node.children[k]);
    return frames;
}

// Attribute names with the elements that carry them, as "ID on 2 frames, TITLE on 1 frame"; a
// count in parentheses would read as a value.
std::string attributesOn(const std::map<std::string, int> &counts, const std::string &element)
{
    std::vector<std::string> items;
    items.reserve(counts.size());
    for (const auto &[name, count] : counts)
        items.push_back(shortenedForReport(asciiUpperCase(name)) + " on " + counted(count, element));
    return listedForReport(items, "other attributes");
}

void collectUncarried(const PageNode &node,
                      bool outermost,
                      std::map<std::string, int> &framesetAttributes,
                      std::map<std::string, int> &frameAttributes)
{
    static const std::set<std::string> FramesetCarried {"rows", "cols", "border", "frameborder"};
    static const std::set<std::string> FrameCarried {"src",
                                                     "name",
                                                     "marginwidth",
                                                     "marginheight",
                                                     "noresize",
                                                     "scrolling",
                                                     "frameborder"};
    const auto &carried = node.frameset ? FramesetCarried : FrameCarried;
    for (const auto &attr : node.attributes) {
        if (!carried.count(attr.name))
            ++(node.frameset ? framesetAttributes : frameAttributes)[attr.name];
    }
    (void)outermost;
    for (const auto &child : node.children)
        collectUncarried(child, false, framesetAttributes, frameAttributes);
}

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

void collectBorders(const PageNode &node, std::set<int> &borders)
{
    if (node.border)
        borders.insert(*node.border);
    for (const auto &child : node.children)
        collectBorders(child, borders);
}

int largestDeviation(const std::vector<FrameRect> &a, const std::vector<FrameRect> &b)
{
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    long long worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto diff = [](long long x, long long y) { return x > y ? x - y : y - x; };
        worst = std::max({worst,
                          diff(a[i].left, b[i].left),
                          diff(a[i].top, b[i].top),
                          diff(static_cast<long long>(a[i].left) + a[i].width,
                               static_cast<long long>(b[i].left) + b[i].width),
                          diff(static_cast<long long>(a[i].top) + a[i].height,
                               static_cast<long long>(b[i].top) + b[i].height)});
    }
    return static_cast<int>(std::min<long long>(worst, std::numeric_limits<int>::max()));
}

// Mosaica's page of a design of one cell (its head, the blank lines of the design's skeleton, and
// its end): the number of those blank lines; nothing for any other page.
std::optional<int> oneCellPageLines(std::string_view text)
{
    if (!text.starts_with(PageHead))
        return std::nullopt;
    text.remove_prefix(PageHead.size());
    if (text.ends_with(CrLf)) // as a page file ends
        text.remove_suffix(CrLf.size());
    if (!text.ends_with(PageTail))
        return std::nullopt;
    text.remove_suffix(PageTail.size());
    int lines = 0;
    for (; text.starts_with(CrLf); text.remove_prefix(CrLf.size()))
        ++lines;
    if (!text.empty())
        return std::nullopt;
    return lines;
}

std::string blankLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += CrLf;
    return lines;
}

// An imported design as the user goes on with it: nothing to undo, unsaved, without a file.
void readyForEditing(Document &work)
{
    work.undoSkeleton.clear();
    work.undoEnabled = false;
    work.selectedCell = 0;
    for (int i = 0; i <= work.lastCell; ++i) {
        work.Thecell[i].BackColor = i == 0 ? work.cellBackColor : White;
        placeMarker(work, i);
    }
    work.pixelbox.clear();
    work.dirty = 1;
    setCurrentFile(work, false);
}

// Why a page without a frameset a browser shows gives no design, in the page's terms.
std::string missingFramesetRefusal(const FramesetPage &page, const std::string &encoding)
{
    if (encoding == "replacement")
        return "The page names an encoding that browsers refuse to read (ISO-2022-KR, ISO-2022-CN "
               "or HZ-GB-2312), so they show a single replacement character instead of the page: "
               "there is no frame layout to import.";
    const std::string cause = page.missingCause.empty() ? "" : " (" + page.missingCause + ")";
    switch (page.missing) {
    case MissingFrameset::WrittenByScript:
        return "The page's frameset is written by a script (document.write): browsers run the "
               "script and show its frames, but Mosaica runs no script and finds no frame layout "
               "to import.";
    case MissingFrameset::AfterServerCode:
        return "The page begins with a server's code" + cause
            + ", which the server runs before browsers see the page; read as it is, browsers show "
              "that code as text and drop the frameset. Import the page as the server sends it.";
    case MissingFrameset::AfterBodyContent:
        return "Browsers drop the page's frameset because body content comes before it" + cause
            + ", so there is no frame layout to import.";
    case MissingFrameset::NotWritten:
        break;
    }
    return "The page has no frameset that a browser would show, so there is no frame layout to "
           "import.";
}

ImportResult refused(std::string why, const std::string &encoding = {})
{
    ImportResult result;
    result.refusal = std::move(why);
    result.encoding = encoding;
    return result;
}

} // namespace

ImportResult importFramesetPage(Document &doc, std::string_view pageBytes, const ReaderLimits &limits)
{
    if (pageBytes.size() > MaxPageBytes)
        return refused("The page is larger than 16 MB, far too large for a frameset page.");
    const PageText text = decodePage(pageBytes);
    const PageReading reading = readFramesetPage(text.utf8, limits);
    if (!reading.page)
        return refused(reading.refusal, text.encoding);
    const FramesetPage &page = *reading.page;
    if (page.tooDeep)
        return refused("The page's framesets nest more than " + std::to_string(MaxFramesetNesting)
                           + " levels deep.",
                       text.encoding);
    if (page.tooManyElements)
        return refused("The page's frameset holds more than " + std::to_string(MaxFramesetElements)
                           + " frames and framesets, and a design holds at most "
                           + std::to_string(MaxCells) + " frames.",
                       text.encoding);
    if (!page.frameset) {
        if (const auto lines = oneCellPageLines(text.utf8)) {
            // Mosaica's page of a design of one cell, which holds no frame: that design again.
            ImportResult result;
            result.encoding = text.encoding;
            result.imported = true;
            result.frames = 1;
            ResetLayout(doc);
            doc.framesetSkeleton = blankLines(*lines);
            readyForEditing(doc);
            return result;
        }
        return refused(missingFramesetRefusal(page, text.encoding), text.encoding);
    }

    const PageNode &outermost = *page.frameset;
    if (const int frames = shownFrames(outermost); frames > MaxCells)
        return refused("The page has " + std::to_string(frames)
                           + " frames, and a design holds at most " + std::to_string(MaxCells)
                           + ".",
                       text.encoding);
    ImportResult result;
    result.encoding = text.encoding;
    Importer importer(outermost,
                      page.mosaicaEnvelope,
                      text,
                      result.report);
    if (!importer.root())
        return refused("The page's frameset holds no frame, so there is no frame layout to "
                       "import.",
                       text.encoding);

    Document work = doc;
    ResetLayout(work);
    const int viewportWidth = static_cast<int>(twipsToPixels(work.Thecell[0].Width, work.twipsPerPixelX));
    const int viewportHeight = static_cast<int>(twipsToPixels(work.Thecell[0].Height, work.twipsPerPixelY));
    const FrameNode original = frameNodeOf(outermost);
    if (!importer.build(work, layoutFrames(original, viewportWidth, viewportHeight)))
        return refused("The page's frames cannot be made by splitting cells.", text.encoding);

    if (const auto border = firstBorder(outermost))
        work.Borderbox = *border != 0 ? 1 : 0;
    else
        work.Borderbox = outermost.frameBorder.value_or(true) ? 1 : 0;
    work.framesetSkeleton = blankLines(page.blankLinesBeforeFrameset) + work.framesetSkeleton;
    readyForEditing(work);

    // What could not be carried.
    std::vector<std::string> &report = result.report;
    if (importer.droppedFrames() > 0)
        report.emplace_back(counted(importer.droppedFrames(), "frame")
                         + " beyond the ROWS and COLS entries "
                         + (importer.droppedFrames() == 1 ? "was" : "were")
                         + " left out; browsers do not show "
                         + (importer.droppedFrames() == 1 ? "it" : "them") + " either.");
    if (importer.droppedEntries() > 0)
        report.emplace_back(importer.droppedEntries() == 1
                                ? std::string("1 ROWS or COLS entry without a frame was left out.")
                                : std::to_string(importer.droppedEntries())
                                    + " ROWS or COLS entries without a frame were left out.");
    std::map<std::string, int> framesetAttributes, frameAttributes;
    collectUncarried(outermost, true, framesetAttributes, frameAttributes);
    if (!framesetAttributes.empty())
        report.emplace_back("FRAMESET attributes the design has no place for were left out: "
                         + attributesOn(framesetAttributes, "frameset") + ".");
    if (!frameAttributes.empty())
        report.emplace_back("FRAME attributes the design has no place for were left out: "
                         + attributesOn(frameAttributes, "frame") + ".");
    std::set<int> borders;
    collectBorders(outermost, borders);
    for (const int border : borders) {
        if (border != 0 && border != 5) {
            report.emplace_back("BORDER=" + std::to_string(border)
                             + " becomes the Borders setting, which writes BORDER="
                             + std::string(work.Borderbox ? "5" : "0") + ".");
            break;
        }
    }
    if (borders.count(0) && borders.size() > 1)
        report.emplace_back("Framesets with and without borders share the design's one Borders "
                         "setting.");
    if (page.noframes)
        report.emplace_back("The NOFRAMES content was left out; the page Mosaica writes has none.");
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

    // The page the design writes must lay its frames out where the browser put the original's.
    Document check = work;
    BuildHtmlDocument(check);
    const FramesetPage written = parseFramesetPage(check.htmlText, nullptr);
    const std::vector<int> order = importer.writtenOrder();
    int worst = 0;
    int worstWidth = 0, worstHeight = 0;
    std::vector<std::array<int, 2>> viewports {{viewportWidth, viewportHeight}};
    viewports.insert(viewports.end(), CheckedViewports.begin(), CheckedViewports.end());
    for (const auto &[width, height] : viewports) {
        const auto before = layoutFrames(original, width, height);
        std::vector<FrameRect> expected;
        expected.reserve(order.size());
        for (const int i : order)
            expected.push_back(before[static_cast<std::size_t>(i)]);
        const auto after = written.frameset
            ? layoutFrames(frameNodeOf(*written.frameset), width, height)
            : std::vector<FrameRect> {};
        const int deviation = largestDeviation(expected, after);
        if (deviation > worst) {
            worst = deviation;
            worstWidth = width;
            worstHeight = height;
        }
    }
    if (written.frameset && !written.frameset->children.empty() && bordersBetween(outermost) == 0
        && bordersBetween(*written.frameset) > 0) {
        const auto firstHalf = static_cast<std::size_t>(framesIn(written.frameset->children.front()));
        std::vector<int> first, second;
        for (std::size_t i = 0; i < order.size(); ++i)
            (i < firstHalf ? first : second).push_back(order[i] + 1);
        report.emplace_back("The page has no borders between its frames, but the page Mosaica "
                            "writes gives its outermost frameset a fixed size, which carries no "
                            "BORDER: a "
                            + std::to_string(bordersBetween(*written.frameset))
                            + "-pixel border now separates " + framesListed(first) + " from "
                            + framesListed(second) + ".");
    }
    if (importer.frameCount() == 1) {
        result.approximated = true;
        report.emplace_back("The frameset holds a single frame. The design keeps its SRC and "
                            "NAME, but the page Mosaica writes for a design of one cell has no "
                            "frameset: browsers will show no frame at all, not even this one.");
    } else if (worst > 0) {
        result.approximated = true;
        if (borders.empty() && outermost.frameBorder.value_or(true))
            report.emplace_back("The page gives its framesets no BORDER, so browsers draw them "
                             "6 pixels wide; the page Mosaica writes has BORDER=5.");
        report.emplace_back("Frame sizes could only be approximated: frames lie up to "
                         + counted(worst, "pixel")
                         + " from where browsers put the original's. That is the most at any of "
                           "the browser window sizes checked, and it is reached at "
                         + std::to_string(worstWidth) + " x " + std::to_string(worstHeight)
                         + " pixels.");
    }

    result.imported = true;
    result.frames = importer.frameCount();
    doc = std::move(work);
    return result;
}

std::string importReportText(const ImportResult &result)
{
    if (result.report.empty())
        return {};
    std::string text = "The page was imported, but not everything could be carried:";
    for (const auto &line : result.report)
        text += "\n- " + line;
    return text;
}


} // namespace mosaica
