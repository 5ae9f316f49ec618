// Writes designs made by random editing (splits, border drags, fixed sizes, names, Borders) as
// spec files, so the browser comparison sees many shapes of page. The same seed gives the same
// designs on every machine.
#include "model/document.h"
#include "model/mouse.h"
#include "model/split.h"
#include "specfile/specfile.h"
#include "support/fakedesktop.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace mosaica;

// Holds one random engine and one fake desktop for the whole run, so each design continues the
// number sequence left by the one before; a design therefore depends on every design generated
// ahead of it, not on its number alone.
class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    { }

    // A uniform integer from 0 to n - 1 inclusive, so n must be at least 1; below(2) gives 0 or 1,
    // below(4000) - 2000 gives -2000 to 1999.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    Document design(int number)
    {
        Document doc;
        // The window is 6000 to 14999 wide and 4500 to 10499 high, so pages of many proportions
        // reach the browser comparison.
        startUp(doc,
                static_cast<float>(6000 + below(9000)),
                static_cast<float>(4500 + below(6000)),
                15,
                15);
        // One to twelve splits; each picks any existing cell, 0 to lastCell, as the one to split,
        // so later splits can land in cells made by earlier ones.
        const int splits = 1 + below(12);
        for (int step = 0; step < splits; ++step) {
            doc.selectedCell = below(doc.lastCell + 1);
            // A non-zero draw gives a column split, so the two kinds are equally likely.
            SplitCell(doc, m_desktop, below(2) ? ColumnSplit : RowSplit);
            // Zero to two border drags after each split, so borders move away from the even halves
            // a split produces.
            for (int drags = below(3); drags > 0; --drags)
                drag(doc);
        }
        // Two designs in three get Borderbox 1.
        doc.Borderbox = below(3) ? 1 : 0;
        // Runs after all splits and drags, so every cell that exists at the end gets its
        // properties, whichever split made it.
        for (int i = 0; i <= doc.lastCell; ++i)
            setProperties(doc, i, number);
        return doc;
    }

private:
    // Drags the right or bottom edge of a cell by a random amount, as the mouse would.
    void drag(Document &doc)
    {
        const int cell = below(doc.lastCell + 1);
        const Cell &c = doc.Thecell[cell];
        const bool right = below(2) != 0;
        // For a right-edge drag the pointer starts half a SizingZone inside the right edge at
        // mid-height; for a bottom-edge drag it starts at mid-width, half a SizingZone above the
        // bottom edge. Both are in the cell's own coordinates.
        const float x = right ? c.Width - SizingZone / 2 : c.Width / 2;
        const float y = right ? c.Height / 2 : c.Height - SizingZone / 2;
        // The move with no button comes first, so the press happens with the pointer already at
        // the edge, as with a real mouse.
        cellMouseMove(doc, m_desktop, cell, 0, x, y);
        cellMouseDown(doc, m_desktop, cell, LeftButton);
        // The distance is -2000 to 1999 and is added only along the dragged axis: x for the right
        // edge, y for the bottom edge.
        const float by = static_cast<float>(below(4000) - 2000);
        cellMouseMove(doc, m_desktop, cell, LeftButton, right ? x + by : x, right ? y : y + by);
        cellMouseUp(doc, m_desktop, cell, LeftButton);
        // The fake desktop's call record is emptied after each drag, so it does not keep every
        // call of a long run.
        m_desktop.calls.clear();
    }

    // Each property is drawn independently per cell; absent slots are left as the split left them.
    void setProperties(Document &doc, int i, int number)
    {
        auto &slots = doc.CellAttributes[i];
        // A fixed width for one cell in four; one in five of those is large (600 to 2099), the
        // rest 1 to 400.
        if (below(4) == 0)
            slots[SlotFixedWidth]
                = std::to_string(below(5) == 0 ? 600 + below(1500) : 1 + below(400));
        if (below(4) == 0)
            slots[SlotFixedHeight]
                = std::to_string(below(5) == 0 ? 400 + below(900) : 1 + below(300));
        // Half the cells get a URL built from the design and cell numbers, e.g. design 3, cell 2
        // gives "page3-2.htm".
        if (below(2) == 0)
            slots[SlotUrl] = "page" + std::to_string(number) + "-" + std::to_string(i) + ".htm";
        // A quarter of the named cells share the name "shared"; the others get names such as frame
        // 2&"x", which hold an ampersand and double quotes.
        if (below(3) == 0)
            slots[SlotName] = below(4) == 0 ? "shared" : "frame " + std::to_string(i) + "&\"x\"";
        // These three slots are always written: NoResize 0 or 1, Scrolling 0 to 2, FrameBorder 0
        // or 1.
        slots[SlotNoResize] = std::to_string(below(2));
        slots[SlotScrolling] = std::to_string(below(3));
        slots[SlotFrameBorder] = std::to_string(below(2));
        if (below(3) == 0)
            slots[SlotMarginWidth] = std::to_string(below(20));
    }

    std::mt19937 m_random;
    mosaica::testing::FakeDesktop m_desktop;
};

} // namespace

int main(int argc, char **argv)
{
    // Exactly two arguments are needed: the output folder and the number of designs.
    if (argc != 3) {
        std::fprintf(stderr, "usage: design_generator FOLDER COUNT\n");
        return 2;
    }
    const std::string folder = argv[1];
    // std::stoi throws on text that is not a number; a count of zero or less writes no design.
    const int count = std::stoi(argv[2]);
    // A fixed seed, so every run writes the same sequence of designs.
    Generator generator(20261213);
    for (int number = 1; number <= count; ++number) {
        // For folder "out" and number 3 the path is "out/design3.spc".
        const std::string path = folder + "/design" + std::to_string(number) + ".spc";
        // WriteSpecFile returns an empty string on success; the first failure stops the run with
        // status 1, leaving the designs already written.
        if (const std::string error = WriteSpecFile(generator.design(number), path);
            !error.empty()) {
            std::fprintf(stderr, "design_generator: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
