/*
 * Drives a shown main window with synthetic mouse and key events and checks both the widgets and
 * the document the window edits. Before each slot, init builds a fresh fake desktop and a window
 * on it, then waits until that window is active. After each slot, cleanup destroys the window
 * before the desktop it was built from. Slots reach the window's state through its document, its
 * split buttons and child widgets found by object name.
 */
#include "mainwindow/mainform.h"
#include "mainwindow/picturebutton.h"
#include "mainwindow/toolbarpictures.h"
#include "support/fakedesktop.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

/** The window as a user meets it on a desktop: the toolbar's look, pointers, keyboard reach. */
class DesktopWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolbarButtonRisesWhenItsPressEndsWithoutAClick_data();
    void toolbarButtonRisesWhenItsPressEndsWithoutAClick();
    void menuBarKeepsTheArrowPointer();
    void bordersBoxIsReachedByTabAndToggledBySpace();
    void outerMeasuresFitTheScreen();
    void toolbarPicturesAreDrawnForTheButtonsDevicePixels();

private:
    // Test events are sent to the native window handle, so they are routed to the widget under the
    // point as real input is.
    QWindow *window() const { return m_window->windowHandle(); }

    std::unique_ptr<FakeDesktop> m_desktop;
    std::unique_ptr<Mainform> m_window;
};

void DesktopWindowTest::init()
{
    m_desktop = std::make_unique<FakeDesktop>();
    m_window = std::make_unique<Mainform>(*m_desktop);
    m_window->show();
    m_window->activateWindow();
    // Waiting for activation lets the key clicks of later slots reach this window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void DesktopWindowTest::cleanup()
{
    // The window was built from a reference to the desktop, so it goes first.
    m_window.reset();
    m_desktop.reset();
}

void DesktopWindowTest::toolbarButtonRisesWhenItsPressEndsWithoutAClick_data()
{
    // k picks the split button and also its picture index; the first row presses button 0 with the
    // left button and releases 200 pixels below it.
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releasedOnIt");
    QTest::newRow("row, left, released off it") << 0 << int(Qt::LeftButton) << false;
    QTest::newRow("column, left, released off it") << 1 << int(Qt::LeftButton) << false;
    QTest::newRow("row, right, released on it") << 0 << int(Qt::RightButton) << true;
    QTest::newRow("column, middle, released on it") << 1 << int(Qt::MiddleButton) << true;
}

void DesktopWindowTest::toolbarButtonRisesWhenItsPressEndsWithoutAClick()
{
    QFETCH(int, k);
    QFETCH(int, button);
    QFETCH(bool, releasedOnIt);
    PictureButton *pictureButton = m_window->splitButton(k);
    const QPoint on = pictureButton->mapTo(m_window.get(), pictureButton->rect().center());
    // 200 pixels straight down from the centre lies outside the button.
    const QPoint off = on + QPoint(0, 200);
    const auto mouseButton = Qt::MouseButton(button);

    QTest::mousePress(window(), mouseButton, {}, on);
    // While held, button k shows the pressed picture at slot PressedPictureSlots + k, so for k = 1
    // that is PressedPictureSlots + 1.
    QCOMPARE(pictureButton->pictureSlot(), PressedPictureSlots + k);
    QTest::mouseMove(window(), releasedOnIt ? on : off);
    QTest::mouseRelease(window(), mouseButton, {}, releasedOnIt ? on : off);

    QCOMPARE(pictureButton->pictureSlot(), k);
    QCOMPARE(m_window->document().lastCell, 0); // no click, no split
}

void DesktopWindowTest::menuBarKeepsTheArrowPointer()
{
    // The document's pointer shape reaches the widgets only through syncView.
    m_window->document().pointer = PointerShape::SizeNS;
    m_window->syncView();
    QCOMPARE(m_window->cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(m_window->menuBar()->cursor().shape(), Qt::ArrowCursor);
}

void DesktopWindowTest::bordersBoxIsReachedByTabAndToggledBySpace()
{
    auto *borderbox = m_window->findChild<QCheckBox *>(QStringLiteral("Borderbox"));
    QVERIFY(borderbox);
    QCOMPARE(borderbox->text(), QStringLiteral("Borders"));
    // At most ten Tab presses; the loop stops as soon as the box holds focus.
    for (int tabs = 0; tabs < 10 && !borderbox->hasFocus(); ++tabs)
        QTest::keyClick(window(), Qt::Key_Tab);
    QVERIFY(borderbox->hasFocus());

    // The box starts checked: the first Space sets Borderbox to 0 and the second sets it back to
    // 1.
    QTest::keyClick(window(), Qt::Key_Space);
    QCOMPARE(m_window->document().Borderbox, 0);
    QTest::keyClick(window(), Qt::Key_Space);
    QCOMPARE(m_window->document().Borderbox, 1);
}

void DesktopWindowTest::outerMeasuresFitTheScreen()
{
    // The offscreen platform frames a window with a margin once it is shown, as a window manager
    // does; without a frame the outer and the client rectangles are one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen->geometry();
    const int tpp = m_window->document().twipsPerPixelY;
    // Full screen width, and the height cut by 300 twips with integer division: 768 pixels at 15
    // twips per pixel give (11520 - 300) / 15 = 748.
    const QRect expected(screen->availableGeometry().topLeft(),
                         QSize(screenRect.width(), (screenRect.height() * tpp - 300) / tpp));
    // The frame settles only after the window is shown, so the comparison is retried.
    QTRY_COMPARE(m_window->frameGeometry(), expected);

    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    QVERIFY(screen->availableGeometry().contains(frame));
    QVERIFY(frame.contains(client));
    if (frame != client)
        QVERIFY(client.height() < frame.height() && client.width() < frame.width());

    const Document &doc = m_window->document();
    // The document keeps window measures in twips, which are frame pixels times twips per pixel.
    QCOMPARE(doc.windowWidth, float(frame.width() * tpp));
    QCOMPARE(doc.windowHeight, float(frame.height() * tpp));
    // The first cell leaves margins of 120 and 1200 twips at start; after New they become 75 and
    // 1275.
    QCOMPARE(doc.Thecell[0].Width, doc.windowWidth - 120);
    QCOMPARE(doc.Thecell[0].Height, doc.windowHeight - 1200);
    m_window->findChild<QAction *>(QStringLiteral("mnuNew"))->trigger();
    QCOMPARE(doc.Thecell[0].Width, doc.windowWidth - 75);
    QCOMPARE(doc.Thecell[0].Height, doc.windowHeight - 1275);
}

void DesktopWindowTest::toolbarPicturesAreDrawnForTheButtonsDevicePixels()
{
    // Twips per pixel follow the logical dpi; a device pixel ratio leaves them alone.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const Document &doc = m_window->document();
    // At 96 logical dpi this is 1440 / 96 = 15 twips per pixel.
    QCOMPARE(doc.twipsPerPixelX, qRound(1440 / screen->logicalDotsPerInchX()));
    QCOMPARE(doc.twipsPerPixelY, qRound(1440 / screen->logicalDotsPerInchY()));
    const qreal ratio = m_window->devicePixelRatioF();
    for (int k = 0; k < 3; ++k) {
        PictureButton *button = m_window->splitButton(k);
        // Button k starts at 60 + 360k twips across, so button 2 starts at 780; every button is
        // 360 by 330 twips.
        QCOMPARE(button->geometry(), m_window->toPixels(60 + 360 * k, 30, 360, 330));
        const QImage picture = button->picture();
        // The picture holds device pixels: a button 24 pixels wide at ratio 2 gets a picture 48
        // pixels wide.
        QCOMPARE(picture.size(), (QSizeF(button->size()) * ratio).toSize());
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QImage drawn = toolbarPicture(k, picture.size());
        drawn.setDevicePixelRatio(ratio);
        QCOMPARE(picture, drawn);
        // What the button shows is its picture pixel for pixel: not scaled, not moved.
        const QImage shown = button->grab().toImage().convertToFormat(picture.format());
        QCOMPARE(shown, picture);
    }
}

QTEST_MAIN(DesktopWindowTest)
#include "desktopwindow_test.moc"
