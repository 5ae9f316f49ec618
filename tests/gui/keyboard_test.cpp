/*
 * Drives the design area of a Mainform with real key and mouse events sent through its window,
 * against a FakeDesktop that counts calls such as beep and show. Each test builds its window with
 * makeWindow from a flat list of cell and split-kind pairs and keeps it in m_window. cleanup
 * destroys the window before the desktop it references. The tests compare the document after keys
 * with the same layout dragged by the mouse, and check that refused border moves beep and leave
 * both model and widgets untouched. Others walk the accessibility tree built for the cells, and
 * check the design keys against every menu shortcut and the shipped help and README.
 */
#include "mainwindow/designarea.h"
#include "mainwindow/mainform.h"
#include "mainwindow/picturebutton.h"
#include "model/keyboard.h"
#include "model/mouse.h"
#include "model/split.h"
#include "properties/propertiescontroller.h"
#include "properties/propform.h"
#include "support/fakedesktop.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

// Registered so the split lists can be QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

/** Splits as (cell, kind) pairs, flattened: the worked examples' layouts. */
const std::vector<int> TwoColumns {0, ColumnSplit};
// Pairs are applied in order, so a later pair may name a cell that an earlier split created, as
// cell 1 here exists only after the first column split.
const std::vector<int> SecondExample {0, ColumnSplit, 1, RowSplit};
const std::vector<int> ThirdExample {0, ColumnSplit, 1, RowSplit, 2, ColumnSplit};
const std::vector<int> TwoBands {0, RowSplit, 0, ColumnSplit, 1, ColumnSplit};

} // namespace

/** Works the design area with real key events through the window, as a keyboard user does. */
class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabAndClickGiveTheDesignAreaTheFocus();
    void arrowsSelectTheNeighbour_data();
    void arrowsSelectTheNeighbour();
    void altArrowsEqualTheMouseDrag_data();
    void altArrowsEqualTheMouseDrag();
    void refusedMovesBeepAndChangeNothing_data();
    void refusedMovesBeepAndChangeNothing();
    void enterOpensThePropertiesAndEscapeCancels();
    void accessibleTreeDescribesTheLayout();
    void keysCollideWithNoShortcutAndAreDocumented();

private:
    std::unique_ptr<Mainform> makeWindow(const std::vector<int> &splits);
    // A window handle as the target makes key and mouse events go through the window, as a user's
    // would.
    static QWindow *handle(const std::unique_ptr<Mainform> &w) { return w->windowHandle(); }
    static DesignArea *area(const std::unique_ptr<Mainform> &w)
    {
        return w->findChild<DesignArea *>();
    }
    void select(int cell);
    QAccessibleInterface *cellList() const;

    std::unique_ptr<FakeDesktop> m_desktop;
    std::unique_ptr<Mainform> m_window;
};

// Builds a window with the given splits made through the model, then shows and activates it so key
// clicks reach it.
std::unique_ptr<Mainform> KeyboardTest::makeWindow(const std::vector<int> &splits)
{
    auto window = std::make_unique<Mainform>(*m_desktop);
    Document &doc = window->document();
    // The loop stops once fewer than two entries remain, so an odd trailing entry is ignored.
    for (std::size_t k = 0; k + 1 < splits.size(); k += 2) {
        doc.selectedCell = splits[k];
        SplitCell(doc, *m_desktop, static_cast<SplitKind>(splits[k + 1]));
    }
    // dirty is cleared after the splits, so any later change seen in a test comes from the keys or
    // the mouse alone.
    doc.dirty = 0;
    // syncView runs before show, so the cell widgets already match the model when the window
    // appears.
    window->syncView();
    window->show();
    window->activateWindow();
    // A window that never becomes active only warns here; the test's own key checks then fail.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the window did not become active");
    return window;
}

void KeyboardTest::init()
{
    m_desktop = std::make_unique<FakeDesktop>();
}

void KeyboardTest::cleanup()
{
    m_window.reset();
    m_desktop.reset();
}

void KeyboardTest::select(int cell)
{
    // The selection is set through the model's keyboard selection function and not by a key press,
    // so syncView must refresh the widgets afterwards.
    selectCellFromKeyboard(m_window->document(), cell);
    m_window->syncView();
}

QAccessibleInterface *KeyboardTest::cellList() const
{
    // Returns the first child of the design area's accessible interface with the List role, or
    // nullptr when the area has no interface or no such child.
    QAccessibleInterface *areaFace = QAccessible::queryAccessibleInterface(area(m_window));
    if (!areaFace)
        return nullptr;
    for (int k = 0; k < areaFace->childCount(); ++k)
        if (QAccessibleInterface *child = areaFace->child(k);
            child && child->role() == QAccessible::List)
            return child;
    return nullptr;
}

void KeyboardTest::tabAndClickGiveTheDesignAreaTheFocus()
{
    m_window = makeWindow(SecondExample);
    DesignArea *designArea = area(m_window);
    QFrame *frame = designArea->focusFrame();
    // Right after makeWindow, SecondExample leaves cell 2 selected, and the focus frame covers it.
    QVERIFY(designArea->hasFocus()); // the only place that takes the keyboard
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->geometry(), m_window->cellWidget(2)->geometry());

    designArea->clearFocus();
    QVERIFY(!frame->isVisible());
    // Tab through the window must bring the focus back, and the frame with it.
    QTest::keyClick(handle(m_window), Qt::Key_Tab);
    QVERIFY(designArea->hasFocus());
    QVERIFY(frame->isVisible());

    designArea->clearFocus();
    QLabel *cell0 = m_window->cellWidget(0);
    // A click at (40, 40) inside cell 0 both focuses the area and moves the frame onto cell 0.
    QTest::mouseClick(
        handle(m_window), Qt::LeftButton, {}, cell0->mapTo(m_window.get(), QPoint(40, 40)));
    QVERIFY(designArea->hasFocus());
    QCOMPARE(frame->geometry(), cell0->geometry());
    // The frame lies above the cell's scroll-bar marker, and the mouse goes through it.
    QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    // As the last child the frame is drawn above the other children of the design area.
    QCOMPARE(designArea->children().constLast(), frame);
}

void KeyboardTest::arrowsSelectTheNeighbour_data()
{
    // Each row gives a layout, the selected cell, a key, and the cell selected afterwards. Where
    // no neighbour exists in that direction the selection stays, as with Down from cell 1 of
    // TwoColumns, and even then no beep is expected.
    QTest::addColumn<std::vector<int>>("splits");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("two columns: right") << TwoColumns << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("two columns: nothing below") << TwoColumns << 1 << int(Qt::Key_Down) << 1;
    QTest::newRow("second: right of 0 the upper cell")
        << SecondExample << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("second: down") << SecondExample << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("second: left") << SecondExample << 2 << int(Qt::Key_Left) << 0;
    QTest::newRow("third: below 1 the wider cell") << ThirdExample << 1 << int(Qt::Key_Down) << 3;
    QTest::newRow("third: up") << ThirdExample << 3 << int(Qt::Key_Up) << 1;
    QTest::newRow("third: left") << ThirdExample << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("third: home") << ThirdExample << 3 << int(Qt::Key_Home) << 0;
    QTest::newRow("third: end") << ThirdExample << 0 << int(Qt::Key_End) << 3;
    QTest::newRow("two bands: down") << TwoBands << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("two bands: up") << TwoBands << 3 << int(Qt::Key_Up) << 2;
}

void KeyboardTest::arrowsSelectTheNeighbour()
{
    QFETCH(std::vector<int>, splits);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, expected);
    m_window = makeWindow(splits);
    select(from);
    const Document &doc = m_window->document();
    // Kept to show that moving the selection by key leaves the drag state alone.
    const DragStart dragStart = doc.dragStart;

    QTest::keyClick(handle(m_window), Qt::Key(key));
    QCOMPARE(doc.selectedCell, expected);
    for (int i = 0; i <= doc.lastCell; ++i) {
        const QColor shown = m_window->cellWidget(i)->palette().color(QPalette::Window);
        // Only the newly selected cell is painted light yellow; every other cell is white.
        QCOMPARE(shown, i == expected ? QColor(0xFF, 0xFF, 0xE0) : QColor(Qt::white));
    }
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("pixelbox"))->text(),
             QString::fromStdString(doc.pixelbox));
    // Moving the selection alone never marks the document changed.
    QCOMPARE(doc.dirty, 0);
    QCOMPARE(doc.dragStart, dragStart);
    QCOMPARE(area(m_window)->focusFrame()->geometry(), m_window->cellWidget(expected)->geometry());
    QCOMPARE(m_desktop->count("beep"), 0);
}

void KeyboardTest::altArrowsEqualTheMouseDrag_data()
{
    QTest::addColumn<std::vector<int>>("splits");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Horizontal arrows move the right border and vertical arrows the bottom border: Alt moves it
    // one pixel, while Alt+Shift or Ctrl+Shift move it ten.
    QTest::addColumn<QPoint>("to"); // where the mouse takes the edge, from the cell's far edges
    QTest::newRow("right border one pixel right")
        << TwoColumns << 0 << int(Qt::Key_Right) << int(Qt::AltModifier) << QPoint(1, 0);
    QTest::newRow("right border ten pixels left")
        << ThirdExample << 2 << int(Qt::Key_Left) << int(Qt::AltModifier | Qt::ShiftModifier)
        << QPoint(-10, 0);
    QTest::newRow("bottom border one pixel up")
        << SecondExample << 1 << int(Qt::Key_Up) << int(Qt::AltModifier) << QPoint(0, -1);
    QTest::newRow("bottom border ten pixels down")
        << TwoBands << 2 << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier)
        << QPoint(0, 10);
    QTest::newRow("right border ten pixels right with Ctrl+Shift")
        << TwoColumns << 0 << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier)
        << QPoint(10, 0);
}

void KeyboardTest::altArrowsEqualTheMouseDrag()
{
    QFETCH(std::vector<int>, splits);
    QFETCH(int, cell);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);

    m_window = makeWindow(splits);
    select(cell);
    QTest::keyClick(handle(m_window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A copy, since m_window is destroyed before the comparison.
    const Document byKeys = m_window->document();
    QCOMPARE(m_desktop->count("beep"), 0);
    QCOMPARE(byKeys.dirty, 1);
    const QString readout = m_window->findChild<QLabel *>(QStringLiteral("pixelbox"))->text();
    QCOMPARE(readout, QString::fromStdString(byKeys.pixelbox));
    // The window is rebuilt from the same splits, so the mouse run starts from the same document
    // as the key run.
    m_window.reset();

    // The same border dragged by the mouse in a window of the same layout.
    m_window = makeWindow(splits);
    select(cell);
    const QSize size = m_window->cellWidget(cell)->size();
    // A non-zero x in to means the right border. The grab lies two pixels inside the far edge, and
    // the drop lies to beyond it: for a cell 300 wide and to (1, 0), the grab is at x 298 and the
    // drop at x 301.
    const bool right = to.x() != 0;
    const QPoint grab = right ? QPoint(size.width() - 2, size.height() / 2)
                              : QPoint(size.width() / 2, size.height() - 2);
    const QPoint drop = right ? QPoint(size.width() + to.x(), grab.y())
                              : QPoint(grab.x(), size.height() + to.y());
    const auto at = [&](QPoint local) {
        return m_window->cellWidget(cell)->mapTo(m_window.get(), local);
    };
    // The pointer hovers over the border before the press, as in the model-level drag in
    // refusedMovesBeepAndChangeNothing.
    QTest::mouseMove(handle(m_window), at(grab));
    QTest::mousePress(handle(m_window), Qt::LeftButton, {}, at(grab));
    const QPoint dropInWindow = at(drop);
    QTest::mouseMove(handle(m_window), dropInWindow);
    QTest::mouseRelease(handle(m_window), Qt::LeftButton, {}, dropInWindow);
    Document byMouse = m_window->document();
    // Only the mouse pointer differs: the keys leave its shape alone.
    QCOMPARE(byKeys.pointer, PointerShape::Default);
    // The mouse's pointer shape is copied over, and then the whole documents must match, dirty and
    // pixelbox included.
    byMouse.pointer = byKeys.pointer;
    QVERIFY(byMouse == byKeys);
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("pixelbox"))->text(), readout);
}

void KeyboardTest::refusedMovesBeepAndChangeNothing_data()
{
    QTest::addColumn<std::vector<int>>("splits");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Width given to cell 1 by a model-level drag before the key press; 0 skips that drag.
    QTest::addColumn<float>("narrowedTo"); // cell 1's width made this small first, or 0
    QTest::newRow("right border at rightLimit")
        << TwoColumns << 1 << int(Qt::Key_Right) << int(Qt::AltModifier) << 0.0f;
    QTest::newRow("bottom border at bottomLimit")
        << TwoColumns << 0 << int(Qt::Key_Down) << int(Qt::AltModifier) << 0.0f;
    // Two column splits of cells 0 and 1 give three columns, with cell 1 in the middle.
    QTest::newRow("the neighbour would get a negative width")
        << std::vector<int> {0, ColumnSplit, 1, ColumnSplit} << 0 << int(Qt::Key_Right)
        << int(Qt::AltModifier | Qt::ShiftModifier) << 60.0f;
    QTest::newRow("the cell would get a negative width")
        << std::vector<int> {0, ColumnSplit, 1, ColumnSplit} << 1 << int(Qt::Key_Left)
        << int(Qt::AltModifier | Qt::ShiftModifier) << 60.0f;
}

void KeyboardTest::refusedMovesBeepAndChangeNothing()
{
    QFETCH(std::vector<int>, splits);
    QFETCH(int, cell);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(float, narrowedTo);
    m_window = makeWindow(splits);
    Document &doc = m_window->document();
    if (narrowedTo > 0) {
        // Cell 1, the middle column, dragged down to four pixels.
        FakeDesktop quiet;
        // The pointer hovers ten pixels inside cell 1's right edge, then presses, moves to
        // narrowedTo and releases; the width must then equal narrowedTo.
        cellMouseMove(doc, quiet, 1, 0, doc.Thecell[1].Width - 10, 100);
        cellMouseDown(doc, quiet, 1, LeftButton);
        cellMouseMove(doc, quiet, 1, LeftButton, narrowedTo, 100);
        cellMouseUp(doc, quiet, 1, LeftButton);
        QCOMPARE(doc.Thecell[1].Width, narrowedTo);
        // Cleared so the comparison with the snapshot tests only the refused key.
        doc.dirty = 0;
    }
    select(cell);
    const Document before = doc;
    // The widget geometries are recorded too, so a refused move must not shift any widget either.
    std::vector<QRect> places;
    for (int i = 0; i <= doc.lastCell; ++i)
        places.push_back(m_window->cellWidget(i)->geometry());

    QTest::keyClick(handle(m_window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one beep, with the document and every cell widget as they were.
    QCOMPARE(m_desktop->count("beep"), 1);
    QVERIFY(doc == before);
    for (int i = 0; i <= doc.lastCell; ++i)
        QCOMPARE(m_window->cellWidget(i)->geometry(), places[i]);
}

void KeyboardTest::enterOpensThePropertiesAndEscapeCancels()
{
    m_window = makeWindow(SecondExample);
    select(1);
    Document &doc = m_window->document();
    QPointer<Propform> shown;
    int shownFor = -1;
    bool wasActive = false;
    bool hiddenByEscape = false;
    // The hook runs when the desktop is asked to show properties. It posts the timer before
    // properties().show(), whose modal loop blocks, so the timer acts inside the dialog.
    m_desktop->onShowProperties = [&] {
        shownFor = doc.selectedCell;
        QTimer::singleShot(0, this, [&] {
            shown = m_window->properties().dialog();
            if (!shown)
                return;
            wasActive = QTest::qWaitForWindowActive(shown);
            QTest::keyClicks(shown->findChild<QLineEdit *>(QStringLiteral("Entrybox0")),
                             QStringLiteral("gone.htm"));
            QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
            hiddenByEscape = !shown->isVisible();
            // Rejected only if Escape failed to hide the dialog, so the modal loop always ends.
            if (shown->isVisible())
                shown->reject(); // never hang
        });
        m_window->properties().show();
    };

    QTest::keyClick(handle(m_window), Qt::Key_Return);
    QCOMPARE(shownFor, 1);
    QVERIFY(wasActive);
    QVERIFY(hiddenByEscape);
    // Escape is Cancel: nothing stored, the dialog hidden and kept for the next showing.
    QVERIFY(shown);
    QVERIFY(!shown->isVisible());
    // Escape hides the dialog without destroying it: the controller still holds the same object.
    QCOMPARE(m_window->properties().dialog(), shown.data());
    // The text typed into Entrybox0 is discarded, so cell 1's URL stays empty and the document
    // stays unchanged.
    QCOMPARE(doc.CellAttributes[1][SlotUrl], std::string());
    QCOMPARE(doc.dirty, 0);

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    select(2);
    // This hook shows no dialog, so the keypad Enter only records the cell; the two key presses
    // make two show calls in all.
    m_desktop->onShowProperties = [&] {
        shownFor = doc.selectedCell;
    };
    QTest::keyClick(handle(m_window), Qt::Key_Enter); // the keypad's Enter
    QCOMPARE(shownFor, 2);
    QCOMPARE(m_desktop->count("show"), 2);
}

void KeyboardTest::accessibleTreeDescribesTheLayout()
{
    m_window = makeWindow(ThirdExample);
    Document &doc = m_window->document();
    // Cell 1 gets a name and a URL, so its accessible name and description come from them.
    doc.CellAttributes[1][SlotName] = "menu";
    doc.CellAttributes[1][SlotUrl] = "menu.htm";
    select(3);

    // The cells form one List named Design area under the design area, with one ListItem per cell
    // and parent links that agree both ways. Names and descriptions must come from the model's
    // functions, and only the selected cell is selected and focused, as the area's focus child.
    const auto verifyTree = [&] {
        QAccessibleInterface *list = cellList();
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Design area"));
        QCOMPARE(list->childCount(), doc.lastCell + 1);
        QAccessibleInterface *areaFace = QAccessible::queryAccessibleInterface(area(m_window));
        QCOMPARE(list->parent(), areaFace);
        QVERIFY(areaFace->indexOfChild(list) >= 0);
        for (int i = 0; i <= doc.lastCell; ++i) {
            QAccessibleInterface *cell = list->child(i);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::ListItem);
            QCOMPARE(cell->parent(), list);
            QCOMPARE(list->indexOfChild(cell), i);
            QCOMPARE(cell->text(QAccessible::Name),
                     QString::fromStdString(cellAccessibleName(doc, i)));
            QCOMPARE(cell->text(QAccessible::Description),
                     QString::fromStdString(cellAccessibleDescription(doc, i)));
            QCOMPARE(bool(cell->state().selected), i == doc.selectedCell);
            QCOMPARE(bool(cell->state().focused), i == doc.selectedCell);
        }
        QCOMPARE(areaFace->focusChild(), list->child(doc.selectedCell));
    };
    verifyTree();
    QAccessibleInterface *menu = cellList()->child(1);
    QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("menu"));
    const QSize menuSize = m_window->cellWidget(1)->size();
    QCOMPARE(menu->text(QAccessible::Description),
             QStringLiteral("Source menu.htm, %1 by %2 pixels")
                 .arg(menuSize.width())
                 .arg(menuSize.height()));
    // A cell without a name gets Frame followed by its index plus one, so cell 2 is Frame 3.
    QCOMPARE(cellList()->child(2)->text(QAccessible::Name), QStringLiteral("Frame 3"));

    QTest::keyClick(handle(m_window), Qt::Key_Left);
    QCOMPARE(doc.selectedCell, 2);
    const QSize before = m_window->cellWidget(2)->size();
    // Alt+Shift+Left moves cell 2's right border ten pixels left, so its description must report
    // the new width.
    QTest::keyClick(handle(m_window), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(m_window->cellWidget(2)->width(), before.width() - 10);
    verifyTree();
    QCOMPARE(cellList()->child(2)->text(QAccessible::Description),
             QStringLiteral("No source page, %1 by %2 pixels")
                 .arg(before.width() - 10)
                 .arg(before.height()));

    // The pixel readout is exposed as a status bar carrying the pixelbox text, and the three split
    // buttons are named by their hints in order.
    QAccessibleInterface *readout = QAccessible::queryAccessibleInterface(
        m_window->findChild<QLabel *>(QStringLiteral("pixelbox")));
    QCOMPARE(readout->role(), QAccessible::StatusBar);
    QCOMPARE(readout->text(QAccessible::Name), QString::fromStdString(doc.pixelbox));
    const char *const hints[]
        = {"Create Horizontal Split (Row)", "Create Vertical Split (Column)", "Clear All"};
    for (int k = 0; k < 3; ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(m_window->splitButton(k))
                     ->text(QAccessible::Name),
                 QString::fromLatin1(hints[k]));
}

void KeyboardTest::keysCollideWithNoShortcutAndAreDocumented()
{
    m_window = makeWindow(TwoColumns);
    std::vector<QKeySequence> designKeys;
    // Four arrows, each plain, with Alt, with Alt+Shift and with Ctrl+Shift, plus Home, End,
    // Return and Enter: 20 sequences, none of which any QAction may use as its shortcut.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        for (Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(),
              Qt::KeyboardModifiers(Qt::AltModifier),
              Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)})
            designKeys.emplace_back(modifiers | key);
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Return, Qt::Key_Enter})
        designKeys.emplace_back(key);
    for (const QAction *action : m_window->findChildren<QAction *>())
        for (const QKeySequence &keys : designKeys)
            QVERIFY2(action->shortcut() != keys,
                     qPrintable(action->objectName() + QLatin1Char(' ') + keys.toString()));

    // Both the help file and the README, read from the source tree, must name every design key.
    for (const char *path : {"/../data/mosaica.hlp", "/../README.md"}) {
        QFile file(QLatin1String(MOSAICA_SOURCE_DIR) + QLatin1String(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), path);
        const QString text = QString::fromUtf8(file.readAll());
        for (const char *key : {"Home",
                                "End",
                                "Alt+Right",
                                "Alt+Left",
                                "Alt+Down",
                                "Alt+Up",
                                "Shift+Alt+arrow",
                                "Ctrl+Shift+arrow",
                                "Enter",
                                "Escape",
                                "Tab"})
            QVERIFY2(text.contains(QLatin1String(key)),
                     qPrintable(QLatin1String(path) + QLatin1Char(' ') + QLatin1String(key)));
    }
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
