/*
 * Paints the frame layout given to showFrames into a viewport rectangle that is scaled to fit the
 * widget and centred in it. showFrames stores the viewport, rectangles, marks and border strips,
 * then schedules a repaint. paintEvent converts each CSS-pixel coordinate through scale() and
 * viewportArea(). It paints and labels the frames first, then the border strips over them, and the
 * viewport outline last. The marks vector is read in step with the rectangles, and marksOf gives
 * default marks where it runs short.
 */
#include "layoutcanvas.h"

#include "export/pagevalues.h"
#include "qtcommon/qtstrings.h"

#include <QPainter>
#include <algorithm>

namespace mosaica {

namespace {

// Blank widget pixels kept on each side of the viewport when scale() fits it.
constexpr int Margin = 8;

QColor colour(unsigned rgb)
{
    return QColor::fromRgb(rgb);
}

// Joins one size mark (both sides, width only or height only) and the no-resize mark with a middle
// dot. With no mark set the result is empty, and paintEvent skips empty label lines.
QString marksText(const FrameMarks &marks)
{
    QStringList parts;
    if (marks.fixedWidth && marks.fixedHeight)
        parts << LayoutCanvas::tr("fixed size");
    else if (marks.fixedWidth)
        parts << LayoutCanvas::tr("fixed width");
    else if (marks.fixedHeight)
        parts << LayoutCanvas::tr("fixed height");
    if (marks.noResize)
        parts << LayoutCanvas::tr("no resize");
    return parts.join(QStringLiteral(" · "));
}

} // namespace

LayoutCanvas::LayoutCanvas(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills every pixel, starting with the window colour, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LayoutCanvas::showFrames(ViewportSize viewport,
                              std::vector<FrameRect> rects,
                              std::vector<FrameMarks> marks,
                              std::vector<BorderStrip> borders)
{
    m_viewport = viewport;
    m_rects = std::move(rects);
    m_marks = std::move(marks);
    m_borders = std::move(borders);
    update();
}

double LayoutCanvas::scale() const
{
    // Clamped to 1 so that a widget smaller than its margins still gives a positive scale.
    const double w = std::max(width() - 2 * Margin, 1);
    const double h = std::max(height() - 2 * Margin, 1);
    // The smaller ratio fits both sides and keeps the aspect ratio. For example, a 656 x 416
    // widget leaves 640 x 400, and an 800 x 600 viewport gives min(0.8, 0.667) = 0.667. A zero
    // viewport side is treated as 1 so the division cannot be by zero.
    return std::min(w / std::max(m_viewport.width, 1), h / std::max(m_viewport.height, 1));
}

QRectF LayoutCanvas::viewportArea() const
{
    const double s = scale();
    const QSizeF size(m_viewport.width * s, m_viewport.height * s);
    // Centres the scaled viewport, splitting the spare room on the looser axis evenly between its
    // two sides.
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

FrameMarks LayoutCanvas::marksOf(std::size_t i) const
{
    // An index past the marks vector yields default-constructed marks, so rects and marks need not
    // have the same length.
    return i < m_marks.size() ? m_marks[i] : FrameMarks {};
}

QStringList LayoutCanvas::frameLabel(std::size_t i) const
{
    // at() throws for an index past the rectangles.
    const FrameRect &r = m_rects.at(i);
    return {toQt(r.name),
            toQt(typedSource(r.src)),
            tr("%1 x %2").arg(r.width).arg(r.height),
            marksText(marksOf(i))};
}

void LayoutCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF area = viewportArea();
    const double s = scale();
    // What no frame covers shows the page's white; 3-D borders are painted over the frames.
    painter.fillRect(area, Qt::white);

    QFont small = font();
    small.setPointSizeF(std::max(small.pointSizeF() - 1, 6.0));
    const QFontMetrics metrics(small);
    painter.setFont(small);
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        const FrameRect &r = m_rects[i];
        // A frame with no area gets no fill, edge or label.
        if (r.width <= 0 || r.height <= 0)
            continue;
        const QRectF box(
            area.left() + r.left * s, area.top() + r.top * s, r.width * s, r.height * s);
        const FrameMarks marks = marksOf(i);
        const bool fixed = marks.fixedWidth || marks.fixedHeight;
        // A frame fixed in either direction gets a tinted fill instead of white.
        painter.fillRect(box, fixed ? QColor(0xFF, 0xF6, 0xE0) : QColor(Qt::white));
        // The frame's own edge, inside it, so that frames stand apart across white gaps.
        painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 0));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the one-pixel line lies inside the box instead of straddling
        // its edge.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        if (marks.noResize) {
            painter.setPen(QPen(QColor(0xB0, 0x30, 0x30), 1, Qt::DashLine));
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        }

        const QStringList lines = frameLabel(i);
        painter.save();
        // The clip keeps label text inside this frame, and restore() drops the clip before the
        // next frame.
        painter.setClipRect(box);
        const QRectF text = box.adjusted(4, 2, -4, -2);
        double y = text.top() + metrics.ascent();
        for (int k = 0; k < lines.size(); ++k) {
            if (lines[k].isEmpty())
                continue;
            // Once a baseline would fall below the text area, the remaining lines are dropped.
            if (y > text.bottom())
                break;
            painter.setPen(k == 0       ? QColor(Qt::black)
                               : k == 3 ? QColor(0xA0, 0x40, 0x00)
                                        : QColor(0x50, 0x50, 0x50));
            QFont f = small;
            f.setBold(k == 0);
            painter.setFont(f);
            painter.drawText(
                QPointF(text.left(), y),
                metrics.elidedText(lines[k], Qt::ElideRight, static_cast<int>(text.width())));
            y += metrics.lineSpacing();
        }
        painter.restore();
    }
    for (const BorderStrip &b : m_borders) {
        const QRectF strip(
            area.left() + b.left * s, area.top() + b.top * s, b.width * s, b.height * s);
        painter.fillRect(strip, colour(BorderFillColour));
        // A strip thinner than EdgedBorderWidth across its run stays a flat fill. A wider strip
        // gets a start line and an end line, each one CSS pixel thick, which is s device pixels.
        if ((b.vertical ? b.width : b.height) < EdgedBorderWidth)
            continue;
        const QSizeF line = b.vertical ? QSizeF(s, strip.height()) : QSizeF(strip.width(), s);
        painter.fillRect(QRectF(strip.topLeft(), line), colour(BorderStartColour));
        // The end line lies along the right side of a vertical strip and along the bottom of a
        // horizontal one.
        const QPointF end = b.vertical ? QPointF(strip.right() - s, strip.top())
                                       : QPointF(strip.left(), strip.bottom() - s);
        painter.fillRect(QRectF(end, line), colour(BorderEndColour));
    }
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(Qt::NoBrush);
    // Drawn half a pixel outside the viewport so the outline does not cover the outermost frame
    // pixels.
    painter.drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));
}

} // namespace mosaica
