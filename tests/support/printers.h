/*
 * Turns editor state into text for test reports. geometry, oneLine and shownBytes flatten layouts,
 * CR LF line ends and raw bytes into single lines that compare and print readably. The PrintTo
 * overloads in namespace mosaica are what GoogleTest calls to show a failed assertion's values.
 * PrintTo for Document and StoredDesign pass their skeletons through oneLine. PrintTo for
 * FrameNode hands off to printFrameNode, which shows frame strings through shownBytes. Each
 * function writes only to its stream or its returned string and leaves its argument untouched.
 */
#pragma once

#include "commands/dispatch.h"
#include "layout/framelayout.h"
#include "model/desktop.h"
#include "model/document.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace mosaica {

namespace testing {

/** Every cell as "index:left,top,width,height", so that layouts compare as one readable text. */
inline std::string geometry(const Document &doc)
{
    std::ostringstream out;
    // Nine significant digits are enough to tell any two distinct floats apart, so layouts that
    // differ slightly never print the same.
    out << std::setprecision(9);
    // Bounded by both lastCell and MaxCells, so a lastCell past the array never reads beyond
    // Thecell, and a lastCell of -1 gives an empty string.
    for (int i = 0; i <= doc.lastCell && i < MaxCells; ++i) {
        const Cell &c = doc.Thecell[i];
        // Cells are separated by one space, with none before the first, for example "0:0,0,100,50
        // 1:100,0,100,50".
        out << (i ? " " : "") << i << ':' << c.Left << ',' << c.Top << ',' << c.Width << ','
            << c.Height;
    }
    return out.str();
}

/** Line ends shown as "|", so that a text with CR LF stays on one line of a test's report. */
inline std::string oneLine(std::string text)
{
    // Each search resumes at the "|" just written, which cannot start a CR LF, so "a\r\n\r\nb"
    // becomes "a||b"; a lone CR or LF is left as it is.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "|");
    return text;
}

/** A text with every byte outside printable ASCII as \xNN, cut short after 60 bytes. */
inline std::string shownBytes(const std::string &text)
{
    std::ostringstream out;
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped as well, so the closing quote is the only bare quote
        // in the output; a tab prints as \x09 and byte 0x7F as \x7f, in lower-case hex.
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\')
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int {byte} << std::dec;
        else
            out << c;
    }
    // The cut is on the escaped output, opening quote included, while the count is of the input
    // bytes: 61 plain bytes give the quote, 59 bytes and "...(61 bytes)". An escape can be split
    // by the cut.
    if (text.size() > 60)
        return out.str().substr(0, 60) + "...(" + std::to_string(text.size()) + " bytes)\"";
    return out.str() + '"';
}

/** The frame tree under node, one indented line per element. */
inline void printFrameNode(const FrameNode &node, int depth, std::ostream &out)
{
    // Joins the lengths with commas, using the element's address to leave the first without one,
    // and marks Percent with "%" and Relative with "*"; values 50 Percent and 1 Relative print
    // "50%,1*".
    const auto lengths = [&](const std::vector<FrameLength> &list) {
        std::ostringstream text;
        for (const FrameLength &l : list)
            text << (&l == list.data() ? "" : ",") << l.value
                 << (l.unit == FrameLength::Unit::Percent        ? "%"
                         : l.unit == FrameLength::Unit::Relative ? "*"
                                                                 : "");
        return text.str();
    };
    // An unset value prints as "-" and a set one through std::to_string, so the held value must be
    // arithmetic.
    const auto optional = [](const auto &value) {
        return value ? std::to_string(*value) : std::string("-");
    };
    // Each node starts with a line break and two spaces per level, so even the root begins on a
    // fresh line.
    out << '\n' << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    // Framesets show their track lengths and border, frames their strings and margins; both kinds
    // then share the frameborder pair and the noresize flag.
    if (node.frameset)
        out << "frameset cols=" << lengths(node.cols) << " rows=" << lengths(node.rows)
            << " border=" << optional(node.border);
    else
        out << "frame name=" << shownBytes(node.name) << " src=" << shownBytes(node.src)
            << " scrolling=" << shownBytes(node.scrolling)
            << " margins=" << optional(node.marginWidth) << ',' << optional(node.marginHeight);
    out << " frameborder=" << optional(node.frameBorder) << '/' << optional(node.numericFrameBorder)
        << (node.noResize ? " noresize" : "");
    // Children print in order, one level deeper.
    for (const FrameNode &child : node.children)
        printFrameNode(child, depth + 1, out);
}

} // namespace testing

// GoogleTest prints a failed EXPECT_EQ's values with these (found by argument lookup).

/** A document as its layout: the editing state, each cell and marker, the skeleton and the
 *  attributes that are set. */
inline void PrintTo(const Document &doc, std::ostream *os)
{
    std::ostream &out = *os;
    // Every entry starts on its own indented line, so the value begins below GoogleTest's own
    // text.
    out << std::setprecision(9) << "\n  lastCell " << doc.lastCell << ", selectedCell "
        << doc.selectedCell << ", dirty " << doc.dirty << ", Borderbox " << doc.Borderbox
        << ", undo " << doc.undoEnabled << ", caption \"" << doc.caption << "\", pixelbox \""
        << doc.pixelbox << "\"";
    for (int i = 0; i < MaxCells; ++i) {
        const Cell &c = doc.Thecell[i];
        const Marker &m = doc.Thescroll[i];
        // A cell past lastCell is still printed when it or its marker differs from a default, so
        // stray data left beyond the last cell shows up.
        if (i > doc.lastCell && c == Cell {} && m == Marker {})
            continue;
        out << "\n  cell " << i << ": " << c.Left << ',' << c.Top << ' ' << c.Width << 'x'
            << c.Height << " code \"" << c.Tag << "\"" << (c.Visible ? "" : " hidden") << " colour "
            << std::hex << c.BackColor << std::dec;
        if (!c.Caption.empty())
            out << " caption \"" << testing::oneLine(c.Caption) << '"';
        out << "; marker " << m.Left << ',' << m.Top << " height " << m.Height
            << (m.Visible ? "" : " hidden");
        // Only non-empty slots print, each with its index.
        for (int slot = 0; slot < AttributeSlots; ++slot)
            if (!doc.CellAttributes[i][slot].empty())
                out << " [" << slot << "]=\"" << doc.CellAttributes[i][slot] << '"';
    }
    // The page text is shown only by size; the skeletons go through oneLine so a report stays
    // readable.
    out << "\n  skeleton: " << testing::oneLine(doc.framesetSkeleton)
        << "\n  undo skeleton: " << testing::oneLine(doc.undoSkeleton) << "\n  dragEdge "
        << doc.dragEdge << ", splits " << doc.colSplits << " columns " << doc.rowSplits
        << " rows, file \"" << doc.specFileName << "\"" << (doc.hasCurrentFile ? " (current)" : "")
        << ", page \"" << doc.htmlFileName << "\"\n  window " << doc.windowWidth << 'x'
        << doc.windowHeight << ", twips per pixel " << doc.twipsPerPixelX << '/'
        << doc.twipsPerPixelY << ", limits " << doc.rightLimit << '/' << doc.bottomLimit
        << ", marker width " << doc.markerWidth << ", highlight " << std::hex << doc.cellBackColor
        << std::dec << ", propsLoading " << doc.propsLoading << ", pointer "
        << static_cast<int>(doc.pointer) << ", browse \"" << doc.browseFolder << "\", base \""
        << doc.baseCaption << "\", page text " << doc.htmlText.size() << " bytes\n";
}

inline void PrintTo(const StoredDesign &design, std::ostream *os)
{
    *os << std::setprecision(9) << "\n  skeleton: " << testing::oneLine(design.framesetSkeleton)
        << "\n  borders " << design.borders;
    // Cells come from the design's own vector, but the attribute scan below covers all MaxCells
    // rows whatever the vector's size.
    for (std::size_t i = 0; i < design.cells.size(); ++i) {
        const StoredCell &c = design.cells[i];
        *os << "\n  cell " << i << ": " << c.Left << ',' << c.Top << ' ' << c.Width << 'x'
            << c.Height << " code \"" << c.Tag << "\"; marker " << c.marker.Left << ','
            << c.marker.Top << " height " << c.marker.Height << (c.marker.Visible ? "" : " hidden");
    }
    for (int i = 0; i < MaxCells; ++i)
        for (int slot = 0; slot < AttributeSlots; ++slot)
            if (!design.CellAttributes[i][slot].empty())
                *os << "\n  cell " << i << " [" << slot << "]=\"" << design.CellAttributes[i][slot]
                    << '"';
    *os << '\n';
}

// Description and pattern print between quotes with no escaping.
inline void PrintTo(const FileFilter &filter, std::ostream *os)
{
    *os << '{' << '"' << filter.description << "\", \"" << filter.pattern << "\"}";
}

/** A command by its name in the code, so that a table's failing row names its command. */
inline void PrintTo(MenuCommand command, std::ostream *os)
{
    // A value matching no case falls out of the switch and prints as "MenuCommand(n)" with its
    // number.
    switch (command) {
    case MenuCommand::NewDesign:
        *os << "NewDesign";
        return;
    case MenuCommand::OpenSpec:
        *os << "OpenSpec";
        return;
    case MenuCommand::SaveSpec:
        *os << "SaveSpec";
        return;
    case MenuCommand::SaveSpecAs:
        *os << "SaveSpecAs";
        return;
    case MenuCommand::CreateHtml:
        *os << "CreateHtml";
        return;
    case MenuCommand::ExportHtml5:
        *os << "ExportHtml5";
        return;
    case MenuCommand::Exit:
        *os << "Exit";
        return;
    case MenuCommand::UndoLastSplit:
        *os << "UndoLastSplit";
        return;
    case MenuCommand::RowSplit:
        *os << "RowSplit";
        return;
    case MenuCommand::ColumnSplit:
        *os << "ColumnSplit";
        return;
    case MenuCommand::ClearAll:
        *os << "ClearAll";
        return;
    case MenuCommand::PropertiesHint:
        *os << "PropertiesHint";
        return;
    case MenuCommand::ResizeHint:
        *os << "ResizeHint";
        return;
    case MenuCommand::ClearDesign:
        *os << "ClearDesign";
        return;
    case MenuCommand::Help:
        *os << "Help";
        return;
    case MenuCommand::ImportFrameset:
        *os << "ImportFrameset";
        return;
    case MenuCommand::Preview:
        *os << "Preview";
        return;
    case MenuCommand::PreviewInBrowser:
        *os << "PreviewInBrowser";
        return;
    }
    *os << "MenuCommand(" << static_cast<int>(command) << ')';
}

inline void PrintTo(const DragStart &s, std::ostream *os)
{
    *os << std::setprecision(9) << "{left " << s.left << ", right " << s.right << ", top " << s.top
        << ", bottom " << s.bottom << ", width " << s.width << ", height " << s.height << '}';
}

/** A frame tree as one indented line per FRAMESET and FRAME. */
inline void PrintTo(const FrameNode &node, std::ostream *os)
{
    // Starts at depth 0, so the root is not indented.
    testing::printFrameNode(node, 0, *os);
}

} // namespace mosaica
