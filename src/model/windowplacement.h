#pragma once

namespace mosaica {

/** A rectangle of screen pixels. */
struct PixelRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect &) const = default;
};

/** The widths of the frame a window manager draws around a window's client area, in pixels. */
struct FrameMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const FrameMargins &) const = default;
};

/** Where the main window goes: its outer rectangle (frame included) and its client area. */
struct WindowPlacement
{
    PixelRect frame;
    PixelRect client;

    bool operator==(const WindowPlacement &) const = default;
};

/**
 * The main window's place at start-up. Its outer measures, frame included, are the screen's width
 * and the screen's height less 300 twips, at the screen's top left; the frame is then moved and
 * shrunk to lie inside the available area (the screen less panels and task bars), and the client
 * area is what the frame margins leave. An empty available area counts as the whole screen.
 */
WindowPlacement mainWindowPlacement(const PixelRect &screen,
                                    const PixelRect &available,
                                    const FrameMargins &margins,
                                    int twipsPerPixelY);

} // namespace mosaica
