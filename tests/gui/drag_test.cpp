#include "mainwindow/designarea.h"
#include "mainwindow/mainform.h"
#include "model/invariants.h"
#include "model/numbers.h"
#include "model/split.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace mosaica;
using mosaica::testing::FakeDesktop;
using mosaica::testing::splitSteps;

/** Drags cell borders with real mouse events through the window, as a user does. */
class DragTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragsTheBorderBetweenTwoColumns();
    void dragThatSwitchesBordersLeavesNoOverlap();
    void dragZoneWorksUnderAVisibleMarker();
    void rightButtonOpensThePropertiesForThatCell();
    void releaseAfterARightPressMovesNothing();
    void growingCellIsDrawnAboveItsNewerNeighbour();
    void commandInTheMiddleOfADragEndsItFirst_data();
    void commandInTheMiddleOfADragEndsItFirst();

private:
    void split(int cell, SplitKind kind);
    void hideMarkers();
    /** A point of cell i, given in pixels from its top-left corner, in the window's coordinates. */
    QPoint at(int i, QPoint local) const;
    QWindow *window() const { return m_window->windowHandle(); }
    /** Every cell widget stands where its cell is and no two of them overlap. */
    void verifyWidgetsFollowTheModel() const;

    std::unique_ptr<FakeDesktop> m_desktop;
    std::unique_ptr<Mainform> m_window;
};

void DragTest::init()
{
    m_desktop = std::make_unique<FakeDesktop>();
    m_window = std::make_unique<Mainform>(*m_desktop);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->document().twipsPerPixelX, 15);
}

void DragTest::cleanup()
{
    m_window.reset();
    m_desktop.reset();
}

void DragTest::split(int cell, SplitKind kind)
{
    Document &doc = m_window->document();
    doc = splitSteps(doc, {{cell, kind}});
    m_window->syncView();
}

void DragTest::hideMarkers()
{
    Document &doc = m_window->document();
    for (int i = 0; i <= doc.lastCell; ++i)
        doc.Thescroll[i].Visible = false;
    m_window->syncView();
}

QPoint DragTest::at(int i, QPoint local) const
{
    return m_window->cellWidget(i)->mapTo(m_window.get(), local);
}

void DragTest::verifyWidgetsFollowTheModel() const
{
    const Document &doc = m_window->document();
    QCOMPARE(QString::fromStdString(layoutProblem(doc)), QString());
    for (int i = 0; i <= doc.lastCell; ++i) {
        const Cell &c = doc.Thecell[i];
        const QRect rect = m_window->cellWidget(i)->geometry();
        QCOMPARE(rect, m_window->toPixels(c.Left, c.Top, c.Width, c.Height));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!rect.intersects(m_window->cellWidget(j)->geometry()),
                     qPrintable(QStringLiteral("cells %1 and %2 overlap").arg(j).arg(i)));
    }
}

void DragTest::dragsTheBorderBetweenTwoColumns()
{
    split(0, ColumnSplit);
    hideMarkers();
    const Document &doc = m_window->document();
    const float oldBorder = doc.Thecell[1].Left;
    const float rightEdge = doc.Thecell[1].Left + doc.Thecell[1].Width;
    QLabel *cell0 = m_window->cellWidget(0);
    const int edge = cell0->width() - 2; // inside the 6-pixel sizing zone

    QTest::mouseMove(window(), at(0, {edge, 100}));
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, {edge, 100}));
    QTest::mouseMove(window(), at(0, {edge + 20, 100}));
    // Live, only the pressed cell grows; its neighbour waits for the release.
    QCOMPARE(doc.Thecell[0].Width, float((edge + 20) * 15));
    QCOMPARE(doc.Thecell[1].Left, oldBorder);
    QCOMPARE(cell0->width(), edge + 20);
    QTest::mouseMove(window(), at(0, {edge + 40, 100}));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(0, {edge + 40, 100}));

    const float newBorder = float((edge + 40) * 15);
    QCOMPARE(doc.Thecell[0].Width, newBorder);
    QCOMPARE(doc.Thecell[1].Left, newBorder);
    QCOMPARE(doc.Thecell[1].Left + doc.Thecell[1].Width, rightEdge);
    QCOMPARE(doc.dirty, 1);
    QCOMPARE(m_desktop->count("beep"), 0);
    QCOMPARE(m_window->cellWidget(1)->x(), cell0->x() + edge + 40);
    verifyWidgetsFollowTheModel();
}

void DragTest::dragThatSwitchesBordersLeavesNoOverlap()
{
    split(0, ColumnSplit);
    split(0, RowSplit); // cell 0 top left, cell 2 below it, cell 1 the right column
    hideMarkers();
    const Document &doc = m_window->document();
    const QSize size = m_window->cellWidget(0)->size();

    QTest::mouseMove(window(), at(0, {size.width() - 2, 100}));
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, {size.width() - 2, 100}));
    QTest::mouseMove(window(), at(0, {size.width() + 30, 100}));
    QCOMPARE(doc.dragEdge, 1);
    // Back out of the right zone and down into the bottom one: now the bottom border follows.
    QTest::mouseMove(window(), at(0, {size.width() + 10, size.height() - 2}));
    QTest::mouseMove(window(), at(0, {size.width() + 10, size.height() + 25}));
    QCOMPARE(doc.dragEdge, 2);
    QTest::mouseRelease(
        window(), Qt::LeftButton, {}, at(0, {size.width() + 10, size.height() + 25}));

    QCOMPARE(doc.Thecell[0].Width, float((size.width() + 30) * 15));
    QCOMPARE(doc.Thecell[0].Height, float((size.height() + 25) * 15));
    QCOMPARE(doc.Thecell[1].Left, doc.Thecell[0].Width);
    QCOMPARE(doc.Thecell[2].Width, doc.Thecell[0].Width);
    QCOMPARE(doc.Thecell[2].Top, doc.Thecell[0].Top + doc.Thecell[0].Height);
    QCOMPARE(m_desktop->count("beep"), 0);
    verifyWidgetsFollowTheModel();
}

void DragTest::dragZoneWorksUnderAVisibleMarker()
{
    split(0, ColumnSplit);
    const Document &doc = m_window->document();
    QScrollBar *marker = m_window->markerWidget(0);
    QVERIFY(marker->isVisible());
    const int edge = m_window->cellWidget(0)->width() - 2;
    QVERIFY(marker->geometry().contains(m_window->cellWidget(0)->mapToParent(QPoint(edge, 100))));

    QTest::mouseMove(window(), at(0, {edge, 100}));
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, {edge, 100}));
    // Left of the cell the position is negative: the core refuses it and the next move goes on.
    QTest::mouseMove(window(), at(0, {-10, 100}));
    QCOMPARE(m_desktop->count("beep"), 1);
    QCOMPARE(m_window->cellWidget(0)->width(), edge + 2);
    QTest::mouseMove(window(), at(0, {edge - 40, 100}));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(0, {edge - 40, 100}));

    QCOMPARE(doc.Thecell[0].Width, float((edge - 40) * 15));
    QCOMPARE(doc.Thecell[1].Left, doc.Thecell[0].Width);
    // The marker moved along with its cell's right edge.
    QCOMPARE(marker->geometry().right() + 1, m_window->cellWidget(0)->geometry().right() + 1);
    verifyWidgetsFollowTheModel();
}

void DragTest::rightButtonOpensThePropertiesForThatCell()
{
    split(0, ColumnSplit);
    split(1, RowSplit);
    const Document &doc = m_window->document();
    int shownFor = -1;
    m_desktop->onShowProperties = [&] {
        shownFor = doc.selectedCell;
    };
    m_desktop->calls.clear();

    QTest::mouseClick(window(), Qt::RightButton, {}, at(2, {50, 50}));
    QCOMPARE(shownFor, 2);
    QCOMPARE(m_desktop->count("show"), 1);
    QCOMPARE(doc.selectedCell, 2);
    QCOMPARE(doc.Thecell[2].BackColor, doc.cellBackColor);
    QCOMPARE(doc.Thecell[1].BackColor, White);
    QCOMPARE(
        QString::fromStdString(doc.pixelbox),
        QString::fromStdString(sizeReadout(doc.Thecell[2].Width, doc.Thecell[2].Height, 15, 15)));
}

void DragTest::releaseAfterARightPressMovesNothing()
{
    // The dialog took the right press; when the button comes up over a cell afterwards, the
    // drag start of an earlier left press on another cell must not move any border.
    split(0, ColumnSplit);
    Document &doc = m_window->document();
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, {50, 50}));
    QTest::mouseMove(window(), at(0, {m_window->cellWidget(0)->width() - 3, 50}));
    QTest::mouseRelease(
        window(), Qt::LeftButton, {}, at(0, {m_window->cellWidget(0)->width() - 3, 50}));
    QCOMPARE(doc.dragEdge, 1);
    // A plain click records cell 0's right edge, the border, as the drag start.
    QTest::mouseClick(window(), Qt::LeftButton, {}, at(0, {50, 50}));
    QCOMPARE(doc.dragStart.right, doc.Thecell[1].Left);
    const Document before = doc;

    QTest::mousePress(window(), Qt::RightButton, {}, at(1, {50, 50}));
    QCOMPARE(m_desktop->count("show"), 1);
    QTest::mouseRelease(window(), Qt::RightButton, {}, at(1, {50, 50}));
    for (int i = 0; i <= doc.lastCell; ++i) {
        QCOMPARE(doc.Thecell[i].Left, before.Thecell[i].Left);
        QCOMPARE(doc.Thecell[i].Width, before.Thecell[i].Width);
    }
    verifyWidgetsFollowTheModel();
}

void DragTest::growingCellIsDrawnAboveItsNewerNeighbour()
{
    split(0, ColumnSplit); // cell 0 left, cell 1, newer, right
    QLabel *cell0 = m_window->cellWidget(0);
    QLabel *cell1 = m_window->cellWidget(1);
    const int edge = cell0->width() - 2;
    // A point of cell 1 that cell 0 covers once it has grown 40 pixels.
    const QPoint covered = cell1->geometry().topLeft() + QPoint(20, 100);
    QWidget *area = cell0->parentWidget();
    QCOMPARE(area->childAt(covered), cell1);

    QTest::mouseMove(window(), at(0, {edge, 100}));
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, {edge, 100}));
    QTest::mouseMove(window(), at(0, {edge + 40, 100}));
    QVERIFY(cell0->geometry().contains(covered));
    QCOMPARE(area->childAt(covered), cell0);
    // Cell 0's marker rides above it; cell 1's marker is under the growing cell.
    QVERIFY(area->children().indexOf(m_window->markerWidget(0)) > area->children().indexOf(cell0));
    QVERIFY(area->children().indexOf(m_window->markerWidget(1)) < area->children().indexOf(cell0));

    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(0, {edge + 40, 100}));
    verifyWidgetsFollowTheModel();
    // The order is back: cells in index order, every marker above every cell.
    const QObjectList order = area->children();
    QVERIFY(order.indexOf(cell0) < order.indexOf(cell1));
    QVERIFY(order.indexOf(cell1) < order.indexOf(m_window->markerWidget(0)));
}

void DragTest::commandInTheMiddleOfADragEndsItFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // to the Clear question, if it comes
    QTest::addColumn<int>("cellsAfter");
    QTest::newRow("Ctrl+Z") << QStringLiteral("undo") << int(MessageAnswer::Cancel) << 2;
    QTest::newRow("Shift+Del, Cancel")
        << QStringLiteral("clear") << int(MessageAnswer::Cancel) << 3;
    QTest::newRow("Shift+Del, Yes") << QStringLiteral("clear") << int(MessageAnswer::Yes) << 1;
    QTest::newRow("right press") << QStringLiteral("right") << int(MessageAnswer::Cancel) << 3;
    QTest::newRow("F5") << QStringLiteral("preview") << int(MessageAnswer::Cancel) << 3;
    QTest::newRow("F12") << QStringLiteral("browser") << int(MessageAnswer::Cancel) << 3;
    // Whatever takes the mouse from the cells ends the drag as its release would.
    QTest::newRow("Alt+F opens a menu")
        << QStringLiteral("menu") << int(MessageAnswer::Cancel) << 3;
    QTest::newRow("another window shows")
        << QStringLiteral("window") << int(MessageAnswer::Cancel) << 3;
    QTest::newRow("the window loses the keyboard")
        << QStringLiteral("deactivate") << int(MessageAnswer::Cancel) << 3;
}

void DragTest::commandInTheMiddleOfADragEndsItFirst()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(int, cellsAfter);
    split(0, ColumnSplit);
    split(0, RowSplit); // cell 0 top left, cell 2 below it, cell 1 the right column
    hideMarkers();
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    if (command == QStringLiteral("deactivate")) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
    }
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const Document &doc = m_window->document();
    const QSize size = m_window->cellWidget(0)->size();
    const QPoint zone(100, size.height() - 2);
    const QPoint dragged(100, size.height() + 40);

    QTest::mouseMove(window(), at(0, zone));
    QTest::mousePress(window(), Qt::LeftButton, {}, at(0, zone));
    QTest::mouseMove(window(), at(0, dragged));
    QCOMPARE(doc.Thecell[0].Height, float((size.height() + 40) * 15));
    QVERIFY(!layoutProblem(doc).empty()); // live, cell 0 lies over cell 2

    // Preview in Browser writes its copy here instead of the system's temporary folder.
    const mosaica::testing::TempFolder temp("drag");
    const mosaica::testing::TemporaryFolderSetting setting(temp.folder().string());
    m_desktop->answers.push_back(MessageAnswer(answer));
    if (command == QStringLiteral("undo"))
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    else if (command == QStringLiteral("clear"))
        QTest::keyClick(window(), Qt::Key_Delete, Qt::ShiftModifier);
    else if (command == QStringLiteral("preview"))
        QTest::keyClick(window(), Qt::Key_F5);
    else if (command == QStringLiteral("browser"))
        QTest::keyClick(window(), Qt::Key_F12);
    else if (command == QStringLiteral("menu"))
        QTest::keyClick(window(), Qt::Key_F, Qt::AltModifier);
    else if (command == QStringLiteral("window"))
        other.show();
    else if (command == QStringLiteral("deactivate"))
        other.activateWindow();
    else
        QTest::mousePress(window(), Qt::RightButton, {}, at(0, dragged));
    if (command == QStringLiteral("menu")) {
        auto *file = m_window->findChild<QMenu *>(QStringLiteral("mnuFile"));
        QTRY_VERIFY(file->isVisible());
    } else if (command == QStringLiteral("deactivate")) {
        QTRY_VERIFY(!m_window->isActiveWindow());
    }
    // The drag is over; only a right press that opened the dialog may be held now.
    QVERIFY(doc.heldPress.cell == -1 || doc.heldPress.openedDialog);
    verifyWidgetsFollowTheModel();
    QCOMPARE(doc.lastCell + 1, cellsAfter);
    if (cellsAfter == 3) {
        // The drag was ended by its release pass: cell 2 follows the bottom border.
        QCOMPARE(doc.Thecell[2].Top, doc.Thecell[0].Top + doc.Thecell[0].Height);
        QCOMPARE(doc.Thecell[0].Height, float((size.height() + 40) * 15));
    }

    // The button still held moves nothing, and its release (on the cell or lost) ends nothing.
    QTest::mouseMove(window(), at(0, dragged + QPoint(0, 30)));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(0, dragged + QPoint(0, 30)));
    if (command == QStringLiteral("right"))
        QTest::mouseRelease(window(), Qt::RightButton, {}, at(0, dragged + QPoint(0, 30)));
    verifyWidgetsFollowTheModel();
    QCOMPARE(m_desktop->count("beep"), 0);

    // The keys work again at once: no click is needed to end a drag that was taken away.
    if (cellsAfter == 3) {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->findChild<DesignArea *>()->setFocus();
        QCOMPARE(doc.selectedCell, 0);
        QTest::keyClick(window(), Qt::Key_Down);
        QCOMPARE(doc.selectedCell, 2);
    }
}

QTEST_MAIN(DragTest)
#include "drag_test.moc"
