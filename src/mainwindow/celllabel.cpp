/*
 * Turns Qt mouse events on a cell label into signals that carry the label's index and the core's
 * button bits, so one slot can serve every cell.
 */
#include "celllabel.h"

#include "model/mouse.h"

#include <QMouseEvent>

namespace mosaica {

// Buttons other than left, right and middle are dropped. A press of only such a button gives 0,
// and no signal is emitted for it.
int coreButtons(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= LeftButton;
    if (buttons & Qt::RightButton)
        result |= RightButton;
    if (buttons & Qt::MiddleButton)
        result |= MiddleButton;
    return result;
}

CellLabel::CellLabel(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Thecell%1").arg(index));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    // With tracking on, moves are reported even with no button held; the buttons argument is then
    // 0.
    setMouseTracking(true);
}

void CellLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event keeps Qt from passing it to the parent widget, even when no signal
    // follows.
    event->accept();
    if (const int button = coreButtons(event->button()))
        emit mouseDown(m_index, button);
}

void CellLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved(m_index, coreButtons(event->buttons()), event->position());
}

void CellLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (const int button = coreButtons(event->button()))
        emit mouseUp(m_index, button);
}

void CellLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // It stands for the second press of a double-click: the core decides what it does.
    event->accept();
    if (const int button = coreButtons(event->button()))
        emit doubleClicked(m_index, button);
}

} // namespace mosaica
