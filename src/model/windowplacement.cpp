/*
 * Computes the main window's start-up rectangle from the screen, the available area and the frame
 * margins. The outer height is worked out in twips and then converted back to pixels. The frame is
 * fitted inside the available part of the screen, and the client area is the frame less the
 * margins, with negative margins counted as 0.
 */
#include "windowplacement.h"

#include "numbers.h"

#include <algorithm>

namespace mosaica {

namespace {

bool isEmpty(const PixelRect &rect)
{
    return rect.width <= 0 || rect.height <= 0;
}

PixelRect intersection(const PixelRect &a, const PixelRect &b)
{
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width);
    const int bottom = std::min(a.top + a.height, b.top + b.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

} // namespace

WindowPlacement mainWindowPlacement(const PixelRect &screen,
                                    const PixelRect &available,
                                    const FrameMargins &margins,
                                    int twipsPerPixelY)
{
    const int tppY = std::max(twipsPerPixelY, 1);
    // For a 768-pixel screen at 15 twips per pixel: 11520 - 300 = 11220 twips, and 11220 / 15
    // gives 748 pixels.
    const long outerHeight
        = twipsToPixels(static_cast<float>(static_cast<long>(screen.height) * tppY) - 300, tppY);

    PixelRect area = intersection(screen, available);
    // When the available area misses the screen or is empty, the whole screen is used instead.
    if (isEmpty(area))
        area = screen;

    WindowPlacement place;
    // Width and height are clamped into the area and never go negative, even when the area's own
    // sizes are negative.
    place.frame = {area.left,
                   area.top,
                   std::clamp(screen.width, 0, std::max(area.width, 0)),
                   static_cast<int>(std::clamp(outerHeight, 0L, long {std::max(area.height, 0)}))};

    const int left = std::max(margins.left, 0);
    const int top = std::max(margins.top, 0);
    const int right = std::max(margins.right, 0);
    const int bottom = std::max(margins.bottom, 0);
    // Margins larger than the frame leave a client area of zero size, not a negative one.
    place.client = {place.frame.left + left,
                    place.frame.top + top,
                    std::max(place.frame.width - left - right, 0),
                    std::max(place.frame.height - top - bottom, 0)};
    return place;
}

} // namespace mosaica
