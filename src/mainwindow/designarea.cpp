#include "designarea.h"

#include "celllabel.h"
#include "model/numbers.h"
#include "qtdesktop.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace mosaica {

QRect pixelRect(const Document &doc, float left, float top, float width, float height)
{
    const int x = twipsToPixels(left, doc.twipsPerPixelX);
    const int y = twipsToPixels(top, doc.twipsPerPixelY);
    const int right = twipsToPixels(left + width, doc.twipsPerPixelX);
    const int bottom = twipsToPixels(top + height, doc.twipsPerPixelY);
    return QRect(x, y, std::max(right - x, 0), std::max(bottom - y, 0));
}

DesignArea::DesignArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("designArea"));
    setMouseTracking(true);
}

QLabel *DesignArea::cellWidget(int i) const
{
    return i >= 0 && i < static_cast<int>(m_cells.size()) ? m_cells[i] : nullptr;
}

QScrollBar *DesignArea::markerWidget(int i) const
{
    return i >= 0 && i < static_cast<int>(m_markers.size()) ? m_markers[i] : nullptr;
}

void DesignArea::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
}

void DesignArea::mouseMoveEvent(QMouseEvent *)
{
    emit backgroundMoved();
}

QColor DesignArea::colour(std::uint32_t value) const
{
    if (value == SystemWindowColor)
        return palette().color(QPalette::Base);
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void DesignArea::createCellWidgets(int i)
{
    auto *cell = new CellLabel(i, this);
    connect(cell, &CellLabel::mouseDown, this, &DesignArea::cellPressed);
    connect(cell, &CellLabel::mouseMoved, this, &DesignArea::cellMoved);
    connect(cell, &CellLabel::mouseUp, this, &DesignArea::cellReleased);
    connect(cell, &CellLabel::doubleClicked, this, &DesignArea::cellDoubleClicked);
    m_cells.push_back(cell);

    auto *marker = new QScrollBar(Qt::Vertical, this);
    marker->setObjectName(QStringLiteral("Thescroll%1").arg(i));
    marker->setEnabled(false);
    // A marker only pictures the frame's scroll bar; the cell beneath gets the mouse.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    m_markers.push_back(marker);
}

void DesignArea::destroyCellWidgets(int from)
{
    while (static_cast<int>(m_cells.size()) > from) {
        for (QWidget *widget :
             {static_cast<QWidget *>(m_cells.back()), static_cast<QWidget *>(m_markers.back())}) {
            // Deleted later: the cell may be the one whose event is being handled.
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        m_cells.pop_back();
        m_markers.pop_back();
    }
}

void DesignArea::syncCell(const Document &doc, int i)
{
    const Cell &cell = doc.Thecell[i];
    CellLabel *label = m_cells[i];
    const QRect place = pixelRect(doc, cell.Left, cell.Top, cell.Width, cell.Height);
    if (label->geometry() != place)
        label->setGeometry(place);
    const QString text = toQt(cell.Caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (label->text() != text)
        label->setText(text);
    const QColor background = colour(cell.BackColor);
    if (label->palette().color(QPalette::Window) != background) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, background);
        label->setPalette(palette);
    }
    if (label->isHidden() == cell.Visible)
        label->setVisible(cell.Visible);

    const Marker &marker = doc.Thescroll[i];
    QScrollBar *bar = m_markers[i];
    const QRect barPlace = pixelRect(doc, marker.Left, marker.Top, doc.markerWidth, marker.Height);
    if (bar->geometry() != barPlace)
        bar->setGeometry(barPlace);
    if (bar->isHidden() == marker.Visible)
        bar->setVisible(marker.Visible);
}

void DesignArea::syncCells(const Document &doc)
{
    const int count = std::clamp(doc.lastCell + 1, 1, MaxCells);
    const bool created = static_cast<int>(m_cells.size()) < count;
    while (static_cast<int>(m_cells.size()) < count)
        createCellWidgets(static_cast<int>(m_cells.size()));
    destroyCellWidgets(count);
    // Markers lie above every cell, as a frame's scroll bar lies above its page.
    if (created)
        for (QScrollBar *bar : m_markers)
            bar->raise();
    for (int i = 0; i < count; ++i)
        syncCell(doc, i);
}

} // namespace mosaica
