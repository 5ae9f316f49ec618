/*
 * Checks the two hint commands' message boxes, in the order shown: exact text, buttons, icon and
 * title.
 */
#include "commands/designcommands.h"
#include "support/fakedesktop.h"

#include <gtest/gtest.h>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::FakeDesktop;

TEST(DesignCommands, HintBoxes)
{
    FakeDesktop desktop;
    showPropertiesHint(desktop);
    showResizeHint(desktop);
    // The properties hint carries the exclamation icon and the resize hint none; both texts keep
    // two spaces after each full stop.
    EXPECT_EQ(desktop.boxes,
              (std::vector<AskedBox> {
                  {"Select the frame by clicking on it, then press the right mouse button.",
                   MessageButtons::Ok,
                   MessageIcon::Exclamation,
                   "Mosaica"},
                  {"The cells can be re-sized by drag action.  Point the mouse to the left or "
                   "bottom edge of the cell, and move the border while holding down the left "
                   "mouse button.",
                   MessageButtons::Ok,
                   MessageIcon::None,
                   "Mosaica"},
              }));
}
