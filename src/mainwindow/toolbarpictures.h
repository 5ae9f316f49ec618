#pragma once

#include <QImage>

namespace mosaica {

/** Width and height of every toolbar picture, in pixels. */
inline constexpr int PictureWidth = 24;
inline constexpr int PictureHeight = 22;

/**
 * The toolbar picture of a slot: 0, 1, 2 (the buttons' raised looks), 10, 11, 22 (the same
 * images kept for restoring them) and 20, 21 (the sunken row and column looks). An unknown slot
 * gives a null image.
 */
QImage toolbarPicture(int slot);

/** Button k's picture slots lie these distances from k: its kept raised look, its pressed look. */
inline constexpr int KeptPictureSlots = 10;
inline constexpr int PressedPictureSlots = 20;

} // namespace mosaica
