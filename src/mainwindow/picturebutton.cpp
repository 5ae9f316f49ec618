/*
 * Draws a toolbar button as nothing but a cached picture of its slot, and reports raw mouse
 * presses, moves and releases as signals around QAbstractButton's own click handling. The cached
 * image is rebuilt only when the slot, the size in device pixels or the scale changes.
 */
#include "picturebutton.h"

#include "toolbarpictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace mosaica {

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Mouse tracking makes mouseMoved fire on hover, not only while a mouse button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPictureSlot(int slot)
{
    if (slot == m_slot)
        return;
    m_slot = slot;
    update();
}

QImage PictureButton::picture() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    // Example: a 30x20 button at ratio 2 asks for a 60x40 picture, and moving it to a ratio-1
    // screen forces a redraw at 30x20.
    if (m_drawnSlot != m_slot || m_drawn.size() != pixels || m_drawn.devicePixelRatio() != ratio) {
        m_drawn = toolbarPicture(m_slot, pixels);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawnSlot = m_slot;
    }
    return m_drawn;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture());
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown();
    QAbstractButton::mousePressEvent(event);
    // Every button shows the pressed picture, but only the left one clicks.
    event->accept();
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
    // mouseUp comes after the base class has handled the release, so a click it emits has already
    // run.
    emit mouseUp();
}

} // namespace mosaica
