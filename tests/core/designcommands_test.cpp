#include "commands/designcommands.h"
#include "support/fakedesktop.h"

#include <gtest/gtest.h>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

TEST(DesignCommands, HintBoxes)
{
    FakeDesktop desktop;
    showPropertiesHint(desktop);
    showResizeHint(desktop);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].text,
              "Select the frame by clicking on it, then press the right mouse button.");
    EXPECT_EQ(desktop.boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(desktop.boxes[0].title, "Mosaica");
    EXPECT_EQ(desktop.boxes[1].text,
              "The cells can be re-sized by drag action.  Point the mouse to the left or bottom "
              "edge of the cell, and move the border while holding down the left mouse button.");
    EXPECT_EQ(desktop.boxes[1].icon, MessageIcon::None);
    EXPECT_EQ(desktop.boxes[1].buttons, MessageButtons::Ok);
}
