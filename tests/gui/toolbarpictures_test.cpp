#include "mainwindow/toolbarpictures.h"

#include <QColor>
#include <QImage>
#include <QTest>

using namespace mosaica;

/** The toolbar buttons' pictures, drawn pixel by pixel: raised, kept and sunken. */
class ToolbarPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void toolbarPictures_data();
    void toolbarPictures();
};

void ToolbarPicturesTest::toolbarPictures_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("sunken");
    QTest::addColumn<QColor>("symbol");
    QTest::addColumn<QPoint>("inSymbol");
    QTest::addColumn<QPoint>("inGap");
    const QColor blue(0, 0, 255), red(255, 0, 0), darkRed(128, 0, 0);
    QTest::newRow("row") << 0 << false << blue << QPoint(11, 5) << QPoint(11, 10);
    QTest::newRow("column") << 1 << false << red << QPoint(6, 10) << QPoint(11, 10);
    QTest::newRow("clear") << 2 << false << darkRed << QPoint(11, 10) << QPoint(11, 4);
    QTest::newRow("row kept") << 10 << false << blue << QPoint(11, 5) << QPoint(11, 10);
    QTest::newRow("column kept") << 11 << false << red << QPoint(6, 10) << QPoint(11, 10);
    QTest::newRow("row sunken") << 20 << true << blue << QPoint(12, 6) << QPoint(12, 11);
    QTest::newRow("column sunken") << 21 << true << red << QPoint(7, 11) << QPoint(12, 11);
    QTest::newRow("clear kept") << 22 << false << darkRed << QPoint(11, 10) << QPoint(11, 4);
}

void ToolbarPicturesTest::toolbarPictures()
{
    QFETCH(int, slot);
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

    for (QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 21), QPoint(23, 21)})
        QCOMPARE(colour(corner.x(), corner.y()), lightGrey);
    for (QPoint edge :
         {QPoint(1, 0), QPoint(22, 0), QPoint(0, 1), QPoint(0, 20), QPoint(23, 10), QPoint(12, 21)})
        QCOMPARE(colour(edge.x(), edge.y()), black);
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
    if (slot >= 10 && slot != 20 && slot != 21)
        QCOMPARE(image, toolbarPicture(slot % 10));
    if (sunken) {
        const QImage raised = toolbarPicture(slot - 20);
        for (int y = 2; y < 19; ++y)
            for (int x = 2; x < 21; ++x)
                if (QColor(raised.pixel(x, y)) == symbol)
                    QCOMPARE(colour(x + 1, y + 1), symbol);
    }
}

QTEST_MAIN(ToolbarPicturesTest)
#include "toolbarpictures_test.moc"
