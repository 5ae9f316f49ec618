#pragma once

#include <QAbstractButton>
#include <QImage>

namespace mosaica {

/**
 * A toolbar button that is nothing but its picture: the raised or sunken look is part of the
 * picture, so the button draws the picture of its slot alone and changes the slot only when told.
 * The picture is drawn for the button's size in device pixels, so it stays sharp at any scale.
 */
class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    /** The toolbar picture slot shown (see toolbarPicture()). */
    int pictureSlot() const { return m_slot; }
    void setPictureSlot(int slot);
    /** The picture as the button draws it now: its slot at its size in device pixels. */
    QImage picture() const;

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
    int m_slot = -1;
    mutable QImage m_drawn;
    mutable int m_drawnSlot = -1;
};

} // namespace mosaica
