/*
 * Tests toolbarPicture, which draws the toolbar buttons' pictures by slot number. Slots 0 to 2 are
 * the three buttons. KeptPictureSlots plus k is a kept copy, and PressedPictureSlots plus k a
 * pressed form. At the default 24 x 22 size, the test checks single pixels of the outline, the
 * bevel, the symbol and the gap within it. At other sizes it derives a scale and an outline width.
 * From those it checks the outline thickness, the bevel colours, the symbol's bounding box and
 * centre, and the width of its bars. Unknown slots and empty sizes must give a null image.
 */
#include "mainwindow/toolbarpictures.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <algorithm>

using namespace mosaica;

/**
 * The toolbar buttons' pictures, drawn pixel by pixel at the designed size (raised, kept and
 * sunken), and filling any other size in proportion.
 */
class ToolbarPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void toolbarPictures_data();
    void toolbarPictures();
    void picturesFillAnySize_data();
    void picturesFillAnySize();
    void unknownSlotOrEmptySizeGivesNoPicture();
};

void ToolbarPicturesTest::toolbarPictures_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("k"); // the button the slot belongs to
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<QColor>("symbol");
    QTest::addColumn<QPoint>("inSymbol");
    QTest::addColumn<QPoint>("inGap");
    const QColor blue(0, 0, 255), red(255, 0, 0), darkRed(128, 0, 0);
    // These are the offsets of the kept and pressed slot ranges; k names the slot's plain button.
    const int kept = KeptPictureSlots, pressed = PressedPictureSlots;
    // The row button's symbol is blue; (11, 5) lies in a bar and (11, 10) in the light-grey gap
    // between the bars.
    QTest::newRow("row") << 0 << 0 << false << blue << QPoint(11, 5) << QPoint(11, 10);
    QTest::newRow("column") << 1 << 1 << false << red << QPoint(6, 10) << QPoint(11, 10);
    // The clear button's dark-red cross covers the centre (11, 10), while (11, 4) above it is
    // background.
    QTest::newRow("clear") << 2 << 2 << false << darkRed << QPoint(11, 10) << QPoint(11, 4);
    QTest::newRow("row kept") << kept + 0 << 0 << false << blue << QPoint(11, 5) << QPoint(11, 10);
    QTest::newRow("column kept") << kept + 1 << 1 << false << red << QPoint(6, 10)
                                 << QPoint(11, 10);
    // Sunken points are the raised ones moved by (1, 1).
    QTest::newRow("row sunken") << pressed + 0 << 0 << true << blue << QPoint(12, 6)
                                << QPoint(12, 11);
    QTest::newRow("column sunken")
        << pressed + 1 << 1 << true << red << QPoint(7, 11) << QPoint(12, 11);
    // The pressed clear picture is drawn raised, like the plain clear button.
    QTest::newRow("clear pressed, raised")
        << pressed + 2 << 2 << false << darkRed << QPoint(11, 10) << QPoint(11, 4);
}

void ToolbarPicturesTest::toolbarPictures()
{
    QFETCH(int, slot);
    QFETCH(int, k);
    QFETCH(bool, sunken);
    QFETCH(QColor, symbol);
    QFETCH(QPoint, inSymbol);
    QFETCH(QPoint, inGap);
    const QImage image = toolbarPicture(slot);
    QCOMPARE(image.size(), QSize(24, 22));
    auto colour = [&](int x, int y) {
        return QColor(image.pixel(x, y));
    };
    const QColor black(0, 0, 0), lightGrey(192, 192, 192), darkGrey(128, 128, 128),
        white(255, 255, 255);

    // The four corner pixels stay light grey, so the black outline starts one pixel in from each
    // corner.
    for (QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 21), QPoint(23, 21)})
        QCOMPARE(colour(corner.x(), corner.y()), lightGrey);
    for (QPoint edge :
         {QPoint(1, 0), QPoint(22, 0), QPoint(0, 1), QPoint(0, 20), QPoint(23, 10), QPoint(12, 21)})
        QCOMPARE(colour(edge.x(), edge.y()), black);
    // Sunken pictures have a dark-grey inner edge on the top and left and light grey on the right
    // and bottom. Raised pictures have white on the top and left and a two-pixel dark-grey band at
    // columns 21 and 22 and rows 19 and 20.
    if (sunken) {
        QCOMPARE(colour(5, 1), darkGrey);
        QCOMPARE(colour(1, 5), darkGrey);
        QCOMPARE(colour(22, 10), lightGrey);
        QCOMPARE(colour(12, 20), lightGrey);
    } else {
        QCOMPARE(colour(5, 1), white);
        QCOMPARE(colour(1, 5), white);
        QCOMPARE(colour(21, 10), darkGrey);
        QCOMPARE(colour(22, 10), darkGrey);
        QCOMPARE(colour(12, 19), darkGrey);
        QCOMPARE(colour(12, 20), darkGrey);
    }
    QCOMPARE(colour(inSymbol.x(), inSymbol.y()), symbol);
    QCOMPARE(colour(inGap.x(), inGap.y()), lightGrey);

    // The kept copies are the buttons' own images, and a sunken symbol sits one pixel lower right.
    if (slot != k && !sunken)
        QCOMPARE(image, toolbarPicture(k));
    // Each symbol pixel of the raised picture inside the 2..20 by 2..18 area must appear at (x +
    // 1, y + 1) in the sunken one.
    if (sunken) {
        const QImage raised = toolbarPicture(k);
        for (int y = 2; y < 19; ++y)
            for (int x = 2; x < 21; ++x)
                if (QColor(raised.pixel(x, y)) == symbol)
                    QCOMPARE(colour(x + 1, y + 1), symbol);
    }
}

void ToolbarPicturesTest::picturesFillAnySize_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QSize>("size");
    // The buttons' device pixels at 120, 144 and 192 dpi, at a device pixel ratio of 2 and 3.
    const QSize sizes[] = {{30, 27}, {36, 33}, {45, 41}, {48, 44}, {72, 66}};
    // The three raised buttons and the two sunken pressed ones are tried at every size.
    for (const int slot : {0, 1, 2, PressedPictureSlots + 0, PressedPictureSlots + 1})
        for (const QSize size : sizes)
            QTest::addRow("slot %d at %dx%d", slot, size.width(), size.height()) << slot << size;
}

void ToolbarPicturesTest::picturesFillAnySize()
{
    QFETCH(int, slot);
    QFETCH(QSize, size);
    const QImage image = toolbarPicture(slot, size);
    QCOMPARE(image.size(), size);
    const int w = size.width(), h = size.height();
    const auto colour = [&](int x, int y) {
        return QColor(image.pixel(x, y));
    };
    const QColor black(0, 0, 0), lightGrey(192, 192, 192), darkGrey(128, 128, 128),
        white(255, 255, 255);
    // The scale is the smaller of the two axis ratios, and the outline is that scale plus 0.25,
    // truncated, but at least 1. For example, 45 x 41 gives min(1.875, 1.864) = 1.864 and an
    // outline of 2. 36 x 33 gives 1.5 and an outline of 1. 72 x 66 gives 3 and an outline of 3.
    const double scale = std::min(w / 24.0, h / 22.0);
    const int line = std::max(1, int(scale + 0.25));
    // Only pressed slots 0 and 1 are sunken; pressed clear is raised.
    const bool sunken = slot == PressedPictureSlots + 0 || slot == PressedPictureSlots + 1;

    // The outline is `line` pixels wide on every side, its corners light grey.
    for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(colour(corner.x(), corner.y()), lightGrey);
    // At each edge's midpoint, exactly `line` pixels are black. The checks after the loop show the
    // pixel just inside is not black.
    for (int t = 0; t < line; ++t) {
        QCOMPARE(colour(w / 2, t), black);
        QCOMPARE(colour(w / 2, h - 1 - t), black);
        QCOMPARE(colour(t, h / 2), black);
        QCOMPARE(colour(w - 1 - t, h / 2), black);
    }
    QVERIFY(colour(w / 2, line) != black);
    QVERIFY(colour(line, h / 2) != black);
    QVERIFY(colour(w / 2, h - 1 - line) != black);
    QVERIFY(colour(w - 1 - line, h / 2) != black);
    // The bevel starts right after the outline, with colours as at the design size.
    if (sunken) {
        QCOMPARE(colour(w / 2, line), darkGrey);
        QCOMPARE(colour(line, h / 2), darkGrey);
        QCOMPARE(colour(w - 1 - line, h / 2), lightGrey);
    } else {
        QCOMPARE(colour(w / 2, line), white);
        QCOMPARE(colour(line, h / 2), white);
        QCOMPARE(colour(w - 1 - line, h / 2), darkGrey);
        QCOMPARE(colour(w / 2, h - 1 - 2 * line), darkGrey);
        QCOMPARE(colour(w / 2, h - 1 - 3 * line), lightGrey); // the band is two lines wide
    }

    // The symbol is scaled with the button and stands where it stands at the designed size:
    // 15 x 15 design pixels (the cross 15 x 14) from (4, 3), one line lower right when sunken.
    const bool cross = slot == 2;
    // This is the expected symbol size, e.g. 15 x 1.864 = 27.95 pixels at 45 x 41.
    const QSizeF designSymbol = QSizeF(15, cross ? 14 : 15) * scale;
    const double tolerance = cross ? 2 : 1; // the cross's smoothed edges
    QRect box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = colour(x, y);
            // Greys and white have equal channels, so only blue (0,0,255), red (255,0,0) and dark
            // red (128,0,0) pass. Uniting each such pixel grows the box to the symbol's bounds.
            if (c.red() > c.green() + 60 || c.blue() > c.green() + 60) // blue, red, dark red
                box |= QRect(x, y, 1, 1);
        }
    QVERIFY2(qAbs(box.width() - designSymbol.width()) <= tolerance
                 && qAbs(box.height() - designSymbol.height()) <= tolerance,
             qPrintable(QStringLiteral("symbol %1x%2").arg(box.width()).arg(box.height())));
    // Taking `line` off both axes undoes the sunken shift before comparing centres.
    const QPointF centre = QRectF(box).center() - QPointF(sunken ? line : 0, sunken ? line : 0);
    // The design symbol spans x 4..18 and y 3..17, so its centre is (11.5, 10.5) design pixels,
    // scaled per axis. For 48 x 44 that is (23, 21). The 14-high cross sits half a design pixel
    // higher.
    const QPointF designCentre(11.5 * w / 24, 10.5 * h / 22 - (cross ? scale / 2 : 0));
    QVERIFY2(qAbs(centre.x() - designCentre.x()) <= 1 && qAbs(centre.y() - designCentre.y()) <= 1,
             qPrintable(QStringLiteral("symbol centre %1,%2").arg(centre.x()).arg(centre.y())));
    // The two bars are equal, 6 design pixels wide, and the gap between them is light grey.
    if (!cross) {
        // The pictures are rows when slot modulo KeptPictureSlots is zero. Row bars are blue and
        // column bars red.
        const bool rows = slot % KeptPictureSlots == 0;
        const QColor barColour = rows ? QColor(0, 0, 255) : QColor(255, 0, 0);
        // Pixels across the bars, from the symbol's first edge inwards and from its last edge.
        const auto fromFirst = [&](int t) {
            return rows ? colour(box.center().x(), box.top() + t)
                        : colour(box.left() + t, box.center().y());
        };
        const auto fromLast = [&](int t) {
            return rows ? colour(box.center().x(), box.bottom() - t)
                        : colour(box.right() - t, box.center().y());
        };
        // This counts the unbroken bar-coloured pixels from each edge inwards. Equal counts mean
        // equal bars. At scale 2, each must be 12 pixels, within 0.5.
        int first = 0, second = 0;
        while (fromFirst(first) == barColour)
            ++first;
        while (fromLast(second) == barColour)
            ++second;
        QCOMPARE(first, second);
        QVERIFY2(qAbs(first - 6 * scale) <= 0.5, qPrintable(QString::number(first)));
        // The symbol's centre falls in the gap between the bars.
        QCOMPARE(colour(box.center().x(), box.center().y()), lightGrey);
    }
}

// Slot 3 is past the buttons, there is no kept copy of clear, and a zero or negative dimension
// gives a null image.
void ToolbarPicturesTest::unknownSlotOrEmptySizeGivesNoPicture()
{
    QVERIFY(toolbarPicture(3).isNull());
    QVERIFY(toolbarPicture(KeptPictureSlots + 2).isNull());
    QVERIFY(toolbarPicture(0, QSize(0, 22)).isNull());
    QVERIFY(toolbarPicture(0, QSize(24, -1)).isNull());
}

QTEST_MAIN(ToolbarPicturesTest)
#include "toolbarpictures_test.moc"
