#include "picturebutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace mosaica {

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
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
    emit mouseUp();
}

} // namespace mosaica
