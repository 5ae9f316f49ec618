#pragma once

#include <QImage>
#include <QSize>

namespace mosaica {

/** Width and height of every toolbar picture as designed, in pixels. */
inline constexpr int PictureWidth = 24;
inline constexpr int PictureHeight = 22;

/** Button k's picture slots lie these distances from k: its kept raised look, its pressed look. */
inline constexpr int KeptPictureSlots = 10;
inline constexpr int PressedPictureSlots = 20;

/**
 * The toolbar picture of a slot: 0, 1, 2 (the buttons' raised looks), 10, 11, 22 (the same
 * images kept for restoring them) and 20, 21 (the sunken row and column looks), drawn for an area
 * of `size` device pixels. At the designed 24 x 22 it is the designed bitmap; at other sizes the
 * same drawing fills the area, its lines on whole pixels. An unknown slot or an empty size gives
 * a null image.
 */
QImage toolbarPicture(int slot, QSize size = {PictureWidth, PictureHeight});

} // namespace mosaica
