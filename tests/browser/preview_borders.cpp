// Compares the preview's drawing of a page with Chromium's screenshot of it, pixel by pixel,
// wherever no frame lies and wherever a 3-D border is painted: the gaps between frames and the
// borders painted there.
//   preview_borders PAGE.htm WIDTHxHEIGHT SHOT.png
// Prints each page's count of different pixels and a few of them; exit 1 on any difference.
#include "layout/framelayout.h"
#include "layout/layoutreport.h"
#include "preview/layoutcanvas.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace mosaica;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const auto viewport
        = args.size() == 4 ? parseViewportSize(args[2].toStdString()) : std::nullopt;
    QFile page(args.value(1));
    const QImage shot(args.value(3));
    if (!viewport || !page.open(QIODevice::ReadOnly) || shot.isNull()) {
        std::fputs("usage: preview_borders PAGE.htm WIDTHxHEIGHT SHOT.png\n", stderr);
        return 2;
    }
    const QByteArray bytes = page.readAll();
    const FrameNode tree = frameTreeOfPage(std::string_view(bytes.constData(), bytes.size()));
    auto rects = layoutFrames(tree, viewport->width, viewport->height);
    const auto borders = raisedBorders(tree, viewport->width, viewport->height);

    // At the viewport's size plus the canvas's margins the preview draws at a scale of 1.
    LayoutCanvas canvas;
    canvas.resize(viewport->width + 16, viewport->height + 16);
    canvas.showFrames(*viewport, rects, frameMarks(tree), borders);
    const QRect area = canvas.viewportArea().toRect();
    const QImage drawn = canvas.grab(area).toImage();

    int different = 0;
    QTextStream out(stdout);
    for (int y = 0; y < viewport->height; ++y) {
        for (int x = 0; x < viewport->width; ++x) {
            const auto covers = [&](const auto &r) {
                return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
            };
            // A frame's own pixels show its page; borders painted over it are compared.
            const bool hidden = std::any_of(rects.begin(), rects.end(), covers)
                && std::none_of(borders.begin(), borders.end(), covers);
            if (hidden || drawn.pixel(x, y) == shot.pixel(x, y))
                continue;
            if (++different <= 5)
                out << "  at " << x << "," << y << ": preview " << QColor(drawn.pixel(x, y)).name()
                    << ", Chromium " << QColor(shot.pixel(x, y)).name() << "\n";
        }
    }
    out << args[1] << " at " << args[2] << ": " << different << " pixels different\n";
    return different == 0 ? 0 : 1;
}
