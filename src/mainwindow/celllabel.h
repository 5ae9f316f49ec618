#pragma once

#include <QLabel>

namespace mosaica {

/** Qt's mouse buttons as the core's MouseButton bit set. */
int coreButtons(Qt::MouseButtons buttons);

/**
 * One element of `Thecell`: a bordered text label that reports its mouse events with its index.
 * Positions are in pixels relative to the label and may lie outside it while a button is held.
 */
class CellLabel : public QLabel
{
    Q_OBJECT

public:
    CellLabel(int index, QWidget *parent);

    int index() const { return m_index; }

signals:
    void mouseDown(int index, int button);
    void mouseMoved(int index, int buttons, QPointF position);
    void mouseUp(int index, int button);
    void doubleClicked(int index, int button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
};

} // namespace mosaica
