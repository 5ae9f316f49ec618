#include "toolbarpictures.h"

namespace mosaica {

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb DarkGrey = qRgb(128, 128, 128);
const QRgb White = qRgb(255, 255, 255);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb DarkRed = qRgb(128, 0, 0);

enum class Symbol { Rows, Columns, Cross };

void fillRect(QImage &image, int x, int y, int width, int height, QRgb colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            image.setPixel(column, row, colour);
}

QImage face(bool sunken)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(LightGrey);
    const int right = PictureWidth - 1;
    const int bottom = PictureHeight - 1;
    fillRect(image, 1, 0, PictureWidth - 2, 1, Black);
    fillRect(image, 1, bottom, PictureWidth - 2, 1, Black);
    fillRect(image, 0, 1, 1, PictureHeight - 2, Black);
    fillRect(image, right, 1, 1, PictureHeight - 2, Black);
    if (sunken) {
        fillRect(image, 1, 1, right - 1, 1, DarkGrey);
        fillRect(image, 1, 1, 1, bottom - 1, DarkGrey);
    } else {
        fillRect(image, 1, 1, right - 3, 1, White);
        fillRect(image, 1, 1, 1, bottom - 3, White);
        fillRect(image, 1, bottom - 2, right - 1, 2, DarkGrey);
        fillRect(image, right - 2, 1, 2, bottom - 1, DarkGrey);
    }
    return image;
}

void drawSymbol(QImage &image, Symbol symbol, int offset)
{
    // The symbols are 15 x 15 pixels, centred on the raised face.
    const int x = 4 + offset;
    const int y = 3 + offset;
    switch (symbol) {
    case Symbol::Rows:
        fillRect(image, x, y, 15, 6, Blue);
        fillRect(image, x, y + 9, 15, 6, Blue);
        break;
    case Symbol::Columns:
        fillRect(image, x, y, 6, 15, Red);
        fillRect(image, x + 9, y, 6, 15, Red);
        break;
    case Symbol::Cross:
        for (int t = 0; t < 14; ++t) {
            fillRect(image, x + t, y + t, 2, 1, DarkRed);
            fillRect(image, x + 13 - t, y + t, 2, 1, DarkRed);
        }
        break;
    }
}

QImage picture(Symbol symbol, bool sunken)
{
    QImage image = face(sunken);
    drawSymbol(image, symbol, sunken ? 1 : 0);
    return image;
}

} // namespace

QImage toolbarPicture(int slot)
{
    switch (slot) {
    case 0:
    case 10:
        return picture(Symbol::Rows, false);
    case 1:
    case 11:
        return picture(Symbol::Columns, false);
    case 2:
    case 22:
        return picture(Symbol::Cross, false);
    case 20:
        return picture(Symbol::Rows, true);
    case 21:
        return picture(Symbol::Columns, true);
    default:
        return {};
    }
}

} // namespace mosaica
