#include "toolbarpictures.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace mosaica {

namespace {

const QColor Black(0, 0, 0);
const QColor LightGrey(192, 192, 192);
const QColor DarkGrey(128, 128, 128);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor DarkRed(128, 0, 0);

enum class Symbol { Rows, Columns, Cross };

// The design's measures, in its own pixels: the symbols fill a 15 x 15 box whose centre lies at
// (11.5, 10.5) of the raised face; a bar is 6 wide, the two bars 3 apart.
constexpr double SymbolBox = 15;
constexpr double SymbolCentreX = 11.5;
constexpr double SymbolCentreY = 10.5;
constexpr double BarWidth = 6;

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

/** The face: outline with light grey corners, then the raised or the sunken bevel. */
void drawFace(QPainter &painter, QSize size, int line, bool sunken)
{
    const int width = size.width();
    const int height = size.height();
    painter.fillRect(0, 0, width, height, LightGrey);
    painter.fillRect(line, 0, width - 2 * line, line, Black);
    painter.fillRect(line, height - line, width - 2 * line, line, Black);
    painter.fillRect(0, line, line, height - 2 * line, Black);
    painter.fillRect(width - line, line, line, height - 2 * line, Black);

    const QRect inner(line, line, width - 2 * line, height - 2 * line);
    if (sunken) {
        painter.fillRect(inner.left(), inner.top(), inner.width(), line, DarkGrey);
        painter.fillRect(inner.left(), inner.top(), line, inner.height(), DarkGrey);
        return;
    }
    const int band = 2 * line;
    painter.fillRect(inner.left(), inner.top(), inner.width() - band, line, White);
    painter.fillRect(inner.left(), inner.top(), line, inner.height() - band, White);
    painter.fillRect(inner.left(), inner.bottom() + 1 - band, inner.width(), band, DarkGrey);
    painter.fillRect(inner.right() + 1 - band, inner.top(), band, inner.height(), DarkGrey);
}

/** The cross at the design size: two strokes two pixels wide, stepping one pixel a row. */
void drawDesignCross(QPainter &painter, QPoint origin)
{
    for (int t = 0; t < 14; ++t) {
        painter.fillRect(origin.x() + t, origin.y() + t, 2, 1, DarkRed);
        painter.fillRect(origin.x() + 13 - t, origin.y() + t, 2, 1, DarkRed);
    }
}

/** The cross at any other size: the same two strokes as smooth shapes. */
void drawScaledCross(QPainter &painter, QPoint origin, int box)
{
    const double unit = box / SymbolBox;
    const auto stroke = [&](std::initializer_list<QPointF> corners) {
        QPolygonF polygon;
        for (const QPointF &corner : corners)
            polygon << QPointF(origin) + corner * unit;
        return polygon;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkRed);
    painter.drawPolygon(stroke({{0, 0}, {2, 0}, {15, 14}, {13, 14}}));
    painter.drawPolygon(stroke({{13, 0}, {15, 0}, {2, 14}, {0, 14}}));
    painter.restore();
}

QImage picture(Symbol symbol, bool sunken, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const double scaleX = size.width() / double(PictureWidth);
    const double scaleY = size.height() / double(PictureHeight);
    const double scale = std::min(scaleX, scaleY);
    // Lines one design pixel wide stay of one width all round, in whole pixels; the width is
    // rounded down unless the scale comes close to the next whole number, so that the thicker
    // bevel never crowds the symbol.
    const int line = std::max(1, static_cast<int>(scale + 0.25));
    drawFace(painter, size, line, sunken);

    const int box = rounded(SymbolBox * scale);
    const int bar = rounded(BarWidth * scale);
    const int offset = sunken ? line : 0; // a sunken symbol sits one line lower right
    const QPoint origin(rounded(SymbolCentreX * scaleX - box / 2.0) + offset,
                        rounded(SymbolCentreY * scaleY - box / 2.0) + offset);
    switch (symbol) {
    case Symbol::Rows:
        painter.fillRect(origin.x(), origin.y(), box, bar, Blue);
        painter.fillRect(origin.x(), origin.y() + box - bar, box, bar, Blue);
        break;
    case Symbol::Columns:
        painter.fillRect(origin.x(), origin.y(), bar, box, Red);
        painter.fillRect(origin.x() + box - bar, origin.y(), bar, box, Red);
        break;
    case Symbol::Cross:
        if (size == QSize(PictureWidth, PictureHeight))
            drawDesignCross(painter, origin);
        else
            drawScaledCross(painter, origin, box);
        break;
    }
    return image;
}

} // namespace

QImage toolbarPicture(int slot, QSize size)
{
    if (size.isEmpty())
        return {};
    switch (slot) {
    case 0:
    case KeptPictureSlots + 0:
        return picture(Symbol::Rows, false, size);
    case 1:
    case KeptPictureSlots + 1:
        return picture(Symbol::Columns, false, size);
    case 2:
    case PressedPictureSlots + 2:
        return picture(Symbol::Cross, false, size);
    case PressedPictureSlots + 0:
        return picture(Symbol::Rows, true, size);
    case PressedPictureSlots + 1:
        return picture(Symbol::Columns, true, size);
    default:
        return {};
    }
}

} // namespace mosaica
