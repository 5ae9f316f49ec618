/*
 * Checks mainWindowPlacement, which computes the main window's outer frame and its client area
 * from the screen, the available area, the frame margins and the twips per pixel. The outer height
 * is the screen height in twips less 300 twips, converted back to pixels. It is then clipped to
 * the available area, which also sets its top left. The client is the frame less the margins,
 * never below zero. The PrintTo overloads make failures print rectangles readably.
 */
#include "model/windowplacement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace mosaica {

// Google Test finds PrintTo by argument-dependent lookup, so these overloads must live in
// namespace mosaica, next to the types.
void PrintTo(const PixelRect &rect, std::ostream *out)
{
    *out << rect.left << ',' << rect.top << ' ' << rect.width << 'x' << rect.height;
}

void PrintTo(const WindowPlacement &place, std::ostream *out)
{
    *out << "frame ";
    PrintTo(place.frame, out);
    *out << ", client ";
    PrintTo(place.client, out);
}

} // namespace mosaica

using namespace mosaica;

namespace {

// With margins 4, 24, 4, 4 the client starts 4 right and 24 down from the frame and is 8 narrower
// and 28 lower: 1280 by 1004 becomes 1272 by 976. An available area of 994 is shorter than the
// 1004 outer height, so it clips the window. One of 1010 is not, so the window stays the same.
TEST(MainWindowPlacement, OuterMeasuresFitTheAvailableAreaAndTheClientIsWhatTheFrameLeaves)
{
    const PixelRect screen {0, 0, 1280, 1024};
    const FrameMargins noFrame {};
    const FrameMargins frame {4, 24, 4, 4};
    struct Case
    {
        const char *name;
        PixelRect screen, available;
        FrameMargins margins;
        int twipsPerPixelY;
        WindowPlacement expected;
    };
    // At 6 by 100 pixels, 1500 twips less 300 leaves 80 pixels of height, so the client is 52
    // high. The margins need 8 of the 6 pixels of width, so the client width stops at 0. At 10
    // pixels high, 150 twips less 300 is negative and gives height 0.
    const Case cases[] = {
        // 1024 x 15 - 300 = 15060 twips = 1004 pixels.
        {"no window manager",
         screen,
         screen,
         noFrame,
         15,
         {{0, 0, 1280, 1004}, {0, 0, 1280, 1004}}},
        {"frame inside the outer measures",
         screen,
         screen,
         frame,
         15,
         {{0, 0, 1280, 1004}, {4, 24, 1272, 976}}},
        {"bottom panel shortens the window",
         screen,
         {0, 0, 1280, 994},
         frame,
         15,
         {{0, 0, 1280, 994}, {4, 24, 1272, 966}}},
        {"top panel moves it down and shortens it",
         screen,
         {0, 30, 1280, 994},
         frame,
         15,
         {{0, 30, 1280, 994}, {4, 54, 1272, 966}}},
        {"panel short of the outer height leaves it alone",
         screen,
         {0, 0, 1280, 1010},
         noFrame,
         15,
         {{0, 0, 1280, 1004}, {0, 0, 1280, 1004}}},
        {"side panel moves it right and narrows it",
         screen,
         {48, 0, 1232, 1024},
         frame,
         15,
         {{48, 0, 1232, 1004}, {52, 24, 1224, 976}}},
        // 1024 x 12 - 300 = 11988 twips = 999 pixels; at 8, 7892 twips = 986.5, truncated.
        {"120 dpi", screen, screen, noFrame, 12, {{0, 0, 1280, 999}, {0, 0, 1280, 999}}},
        {"192 dpi", screen, screen, noFrame, 8, {{0, 0, 1280, 986}, {0, 0, 1280, 986}}},
        {"second screen, its own top left",
         {1280, 0, 1920, 1080},
         {1280, 0, 1920, 1040},
         frame,
         15,
         {{1280, 0, 1920, 1040}, {1284, 24, 1912, 1012}}},
        {"empty available area counts as the screen",
         screen,
         {},
         noFrame,
         15,
         {{0, 0, 1280, 1004}, {0, 0, 1280, 1004}}},
        {"available area off the screen counts as the screen",
         screen,
         {2000, 0, 100, 100},
         noFrame,
         15,
         {{0, 0, 1280, 1004}, {0, 0, 1280, 1004}}},
        {"screen lower than 300 twips",
         {0, 0, 100, 10},
         {0, 0, 100, 10},
         frame,
         15,
         {{0, 0, 100, 0}, {4, 24, 92, 0}}},
        {"frame wider than the window",
         {0, 0, 6, 100},
         {0, 0, 6, 100},
         frame,
         15,
         {{0, 0, 6, 80}, {4, 24, 0, 52}}},
        {"negative margins count as none",
         screen,
         screen,
         {-3, -3, -3, -3},
         15,
         {{0, 0, 1280, 1004}, {0, 0, 1280, 1004}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mainWindowPlacement(c.screen, c.available, c.margins, c.twipsPerPixelY),
                  c.expected);
    }
}

} // namespace
