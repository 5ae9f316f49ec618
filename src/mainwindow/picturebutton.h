#pragma once

#include <QAbstractButton>
#include <QImage>

namespace mosaica {

/**
 * A toolbar button that is nothing but its picture: the raised or sunken look is part of the
 * image, so the button draws the picture alone and changes it only when told.
 */
class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);

signals:
    /** Any mouse button went down on the button. */
    void mouseDown();
    /** The mouse moved over the button. */
    void mouseMoved();
    /** A mouse button came up after a press on the button, wherever the pointer is. */
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};

} // namespace mosaica
