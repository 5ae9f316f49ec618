/*
 * Checks that runCommand ends a border drag in progress before it runs any menu command, for every
 * command in turn. Each case starts from workedExampleOne, a three-cell layout, presses on cell
 * 1's bottom border and moves it without releasing. Questions the command asks are answered from a
 * queue, mostly so that the design is kept. Afterwards the layout must hold its invariants, and
 * the button still held and its release must change nothing.
 */
#include "commands/dispatch.h"
#include "model/invariants.h"
#include "model/mouse.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/printers.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::geometry;
using mosaica::testing::TempFolder;
using mosaica::testing::TemporaryFolderSetting;

TEST(RunCommand, CommandInTheMiddleOfADragEndsTheDragFirst)
{
    // Preview in Browser writes its copy here instead of the system's temporary folder.
    const TempFolder temp("dispatch");
    // Preview in Browser writes into this folder for as long as the setting lives.
    const TemporaryFolderSetting setting(temp.folder().string());
    Document doc;
    FakeDesktop desktop;
    // Cell 1's bottom border is being dragged from 2610 down to 3210 when the command comes.
    const char *const released = "0:0,450,4357,4320 1:4357,450,4358,2760 2:4357,3210,4358,1560";
    struct Case
    {
        MenuCommand command;
        std::vector<MessageAnswer> answers;
        int cells;
    };
    // Undo of the last split leaves 2 cells, a row split makes 4, and Clear Design answered Yes
    // leaves 1; the answers given to the other commands keep all 3 cells.
    const Case cases[] = {
        {MenuCommand::UndoLastSplit, {}, 2},
        {MenuCommand::RowSplit, {}, 4},
        {MenuCommand::ClearAll, {MessageAnswer::Cancel}, 3},
        {MenuCommand::ClearDesign, {MessageAnswer::Yes}, 1},
        {MenuCommand::NewDesign, {MessageAnswer::No}, 3},
        {MenuCommand::OpenSpec, {MessageAnswer::Cancel}, 3},
        {MenuCommand::SaveSpec, {}, 3},
        {MenuCommand::SaveSpecAs, {}, 3},
        {MenuCommand::CreateHtml, {}, 3},
        {MenuCommand::PropertiesHint, {}, 3},
        {MenuCommand::ResizeHint, {}, 3},
        {MenuCommand::Exit, {MessageAnswer::Cancel}, 3},
        {MenuCommand::Help, {}, 3},
        {MenuCommand::ImportFrameset, {MessageAnswer::Cancel}, 3},
        {MenuCommand::Preview, {}, 3},
        {MenuCommand::PreviewInBrowser, {}, 3},
        {MenuCommand::ExportHtml5, {}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.command));
        doc = mosaica::testing::workedExampleOne();
        desktop.calls.clear();
        // The queue is replaced per case, so an answer left over by one command cannot reach the
        // next.
        desktop.answers.assign(c.answers.begin(), c.answers.end());
        std::string seenByTheDesktop = "nothing asked";
        // Runs whenever the command lets the desktop process events and records what layoutProblem
        // finds at that moment; "nothing asked" remains if that never happens.
        desktop.onProcessEvents = [&] {
            seenByTheDesktop = layoutProblem(doc);
        };
        // The move with no button puts the pointer near cell 1's bottom border; the press starts
        // the drag and the next move carries it down, with no release before the command.
        cellMouseMove(doc, desktop, 1, 0, 100, 2100);
        cellMouseDown(doc, desktop, 1, LeftButton);
        cellMouseMove(doc, desktop, 1, LeftButton, 100, 2760);
        runCommand(doc, desktop, c.command);
        EXPECT_EQ(layoutProblem(doc), "");
        EXPECT_EQ(doc.lastCell + 1, c.cells);
        // When the design is kept, its geometry must be the one the released drag gives.
        if (c.cells == 3) {
            EXPECT_EQ(geometry(doc), released);
        }
        // A split repaints the layout it starts from: the drag had already ended.
        if (c.command == MenuCommand::RowSplit) {
            EXPECT_EQ(seenByTheDesktop, "");
        }
        // The button still held moves nothing, and its release ends nothing.
        const std::string after = geometry(doc);
        cellMouseMove(doc, desktop, 1, LeftButton, 100, 3000);
        cellMouseUp(doc, desktop, 1, LeftButton);
        EXPECT_EQ(geometry(doc), after);
        EXPECT_EQ(desktop.count("beep"), 0);
    }
}
