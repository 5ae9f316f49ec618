#pragma once

#include "model/document.h"

#include <QWidget>
#include <vector>

class QLabel;
class QScrollBar;

namespace mosaica {

class CellLabel;

/** A twips rectangle in pixels: both edges converted, so cells sharing a border share it here. */
QRect pixelRect(const Document &doc, float left, float top, float width, float height);

/**
 * The window's client area: its background in the system window colour, and the cells and their
 * markers, created, placed and destroyed to mirror the document. It reports the cells' mouse
 * events with their index and the mouse moving over the background.
 */
class DesignArea : public QWidget
{
    Q_OBJECT

public:
    explicit DesignArea(QWidget *parent);

    /** Makes the cell and marker widgets show cells 0 to lastCell as the document holds them. */
    void syncCells(const Document &doc);

    QLabel *cellWidget(int i) const;
    QScrollBar *markerWidget(int i) const;

signals:
    void backgroundMoved();
    void cellPressed(int index, int button);
    void cellMoved(int index, int buttons, QPointF position);
    void cellReleased(int index, int button);
    void cellDoubleClicked(int index, int button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void createCellWidgets(int i);
    void destroyCellWidgets(int from);
    void syncCell(const Document &doc, int i);
    QColor colour(std::uint32_t value) const;

    std::vector<CellLabel *> m_cells;
    std::vector<QScrollBar *> m_markers;
};

} // namespace mosaica
