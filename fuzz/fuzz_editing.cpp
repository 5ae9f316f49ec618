// A byte string decoded as editing actions: after every action the layout must still tile its
// bounding rectangle, keep unique codes and one placeholder per cell, and generate a page.
#include "commands/dispatch.h"
#include "export/htmlexport.h"
#include "model/document.h"
#include "model/invariants.h"
#include "model/mouse.h"
#include "support/fakedesktop.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool empty() const { return m_at >= m_size; }
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Read in two statements: the order of the operands of | is unspecified.
    int next16()
    {
        const int low = next();
        return low | (next() << 8);
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Positions around a cell, also outside it and negative.
float position(Bytes &in, int range)
{
    return static_cast<float>(in.next16() % range - 2000);
}

// A move on cell i; x is read before y whatever order the compiler gives to arguments.
void move(mosaica::Document &doc, mosaica::Desktop &desktop, Bytes &in, int i, int buttons)
{
    const float x = position(in, 12000);
    const float y = position(in, 9000);
    mosaica::cellMouseMove(doc, desktop, i, buttons, x, y);
}

// Every command of the menus, the toolbar and the keys: MenuCommand's entries, the last one last.
constexpr int Commands = static_cast<int>(mosaica::MenuCommand::PreviewInBrowser) + 1;

// What can come while a button is held on a cell: any command, answered Yes, No or Cancel, a
// press of another button, a double-click, or a menu or window taking the mouse away.
void interrupt(mosaica::Document &doc, mosaica::Desktop &desktop, Bytes &in, int cell)
{
    using namespace mosaica;
    auto &fake = static_cast<mosaica::testing::FakeDesktop &>(desktop);
    const int what = in.next() % (Commands + 3);
    const MessageAnswer answers[] = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    fake.answers.push_back(answers[in.next() % 3]);
    if (what < Commands) {
        runCommand(doc, desktop, static_cast<MenuCommand>(what));
    } else if (what == Commands) {
        const int buttons[] = {LeftButton, RightButton, MiddleButton};
        cellMouseDown(doc, desktop, cell, buttons[in.next() % 3]);
    } else if (what == Commands + 1) {
        cellMouseDoubleClick(doc, desktop, cell, 1 + in.next() % 2);
    } else {
        mouseTakenAway(doc, desktop);
    }
    fake.answers.clear();
}

void check(const mosaica::Document &doc, const char *action)
{
    const std::string problem = mosaica::layoutProblem(doc);
    if (!problem.empty()) {
        std::fprintf(stderr, "after %s: %s\n", action, problem.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace mosaica;
    mosaica::testing::FakeDesktop desktop;
    // Preview in Browser then removes its folder again at once, so no run leaves files behind.
    desktop.browserStarts = false;
    Document doc;
    startUp(doc, 9600, 6900, 15, 15);

    Bytes in(data, size);
    for (int steps = 0; !in.empty() && steps < 400; ++steps) {
        const int op = in.next() % 8;
        const char *action = "";
        switch (op) {
        case 0:
        case 1:
            doc.selectedCell = in.next() % (doc.lastCell + 1);
            runCommand(doc, desktop, op == 0 ? MenuCommand::RowSplit : MenuCommand::ColumnSplit);
            action = "split";
            break;
        case 2:
            runCommand(doc, desktop, MenuCommand::UndoLastSplit);
            action = "undo";
            break;
        case 3:
            if (in.next() % 8 == 0) {
                desktop.answers.push_back(MessageAnswer::Yes);
                runCommand(doc, desktop, MenuCommand::ClearAll);
                desktop.answers.clear();
            }
            action = "clear";
            break;
        case 4: {
            // A whole drag: press, a few moves, perhaps a command or another press while the
            // button is held, and the release, which may then end nothing.
            const int cell = in.next() % (doc.lastCell + 1);
            const int button = 1 + in.next() % 2;
            cellMouseDown(doc, desktop, cell, button);
            const int shape = in.next();
            for (int moves = shape % 6; moves > 0; --moves)
                move(doc, desktop, in, cell, button);
            if ((shape / 6) % 4 == 3) {
                interrupt(doc, desktop, in, cell);
                check(doc, "a command during a drag");
                for (int moves = in.next() % 3; moves > 0; --moves)
                    move(doc, desktop, in, std::min(cell, doc.lastCell), button);
            }
            cellMouseUp(doc, desktop, cell, button);
            action = "drag";
            break;
        }
        case 5:
        case 6: {
            // Moves without a drag set the pointer shape that a later drag starts from.
            const int cell = in.next() % (doc.lastCell + 1);
            int buttons = in.next() % 8;
            if (buttons == 1)
                buttons = 0;
            move(doc, desktop, in, cell, buttons);
            action = "move";
            break;
        }
        case 7: {
            const int cell = in.next() % (doc.lastCell + 1);
            auto &slots = doc.CellAttributes[cell];
            slots[SlotFixedWidth] = std::to_string(in.next());
            slots[SlotFixedHeight] = std::to_string(in.next() % 3 ? 0 : in.next());
            slots[SlotScrolling] = std::to_string(in.next() % 3);
            slots[SlotFrameBorder] = std::to_string(in.next() % 2);
            slots[SlotNoResize] = std::to_string(in.next() % 2);
            slots[SlotUrl] = in.next() % 2 ? "a b&c\".htm" : "";
            doc.dirty = 1;
            action = "properties";
            break;
        }
        }
        check(doc, action);
        BuildHtmlDocument(doc);
    }
    return 0;
}
