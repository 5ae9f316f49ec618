#pragma once

#include "layout/framelayout.h"
#include "layout/layoutreport.h"

#include <QStringList>
#include <QWidget>
#include <vector>

namespace mosaica {

/**
 * Draws a page's frames at one viewport, scaled to fit: each frame labelled with its NAME, SRC and
 * size, fixed-size and no-resize frames marked, and the borders between them as Chromium paints
 * them: white gaps, and 3-D borders only where a frame asks for one in a way Chromium reads.
 */
class LayoutCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit LayoutCanvas(QWidget *parent = nullptr);

    void showFrames(ViewportSize viewport,
                    std::vector<FrameRect> rects,
                    std::vector<FrameMarks> marks,
                    std::vector<BorderStrip> borders);

    ViewportSize viewport() const { return m_viewport; }
    const std::vector<FrameRect> &rects() const { return m_rects; }
    const std::vector<BorderStrip> &borders() const { return m_borders; }
    /** Where the viewport is drawn in the widget, and the scale from CSS pixels. */
    QRectF viewportArea() const;
    double scale() const;
    /** The lines drawn in frame i: its NAME, its SRC as typed, its size and its marks. */
    QStringList frameLabel(std::size_t i) const;

    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ViewportSize m_viewport {800, 600};
    std::vector<FrameRect> m_rects;
    std::vector<FrameMarks> m_marks;
    std::vector<BorderStrip> m_borders;

    FrameMarks marksOf(std::size_t i) const;
};

} // namespace mosaica
