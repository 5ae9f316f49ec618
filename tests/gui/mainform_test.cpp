/*
 * Drives the designer's main window through a Designer fixture and checks both the Document from
 * d.doc() and the widgets that mirror it. Each test builds a fresh Designer, usually shows it,
 * then acts through Qt's test input: mouse, keys and triggered actions. The fake desktop in
 * d.desktop records calls and boxes and hands back queued answers. Confirmation tests compare
 * those boxes with boxesAsked, which runs the same MenuCommand straight on the core. Measures are
 * in twips, and pixel expectations divide by twipsPerPixelX.
 */
#include "commands/dispatch.h"
#include "mainwindow/mainform.h"
#include "mainwindow/picturebutton.h"
#include "mainwindow/toolbarpictures.h"
#include "support/designer.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace mosaica;
using namespace mosaica::testing;

// How a confirmation test reaches its command: New and Exit through their menu actions, Clear
// through Shift+Delete, and ClearButton through the third toolbar button. Q_DECLARE_METATYPE lets
// the value sit in a QTest data column.
enum class Command { New, Clear, ClearButton, Exit };
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(mosaica::MessageAnswer)
Q_DECLARE_METATYPE(mosaica::MenuCommand)

/** The designer's window: its controls, menus, commands, mouse and closing. */
class MainformTest : public QObject
{
    Q_OBJECT

private slots:
    void startUpState();
    void controlPlaces_data();
    void controlPlaces();
    void toolbarClicksSplitAsInTheExamples();
    void shortcutsSplitAndUndo();
    void confirmations_data();
    void confirmations();
    void closing_data();
    void closing();
    void hintsFollowTheMouse();
    void hintBoxes_data();
    void hintBoxes();
    void cellEventsReachTheCore();
    void borderboxWritesTheDocument();
    void resizeKeepsTheCells();
    void captionAndPointerFollowTheDocument();
    void captionsFitTheirControls();
    void importEntryFollowsOpenFile();
    // Its data function builds its own Designer only to list one row per named, non-separator
    // action.
    void everyEntryShowsTheDocumentAfterItRuns_data();
    void everyEntryShowsTheDocumentAfterItRuns();
};

void MainformTest::startUpState()
{
    Designer d;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int tpp = d.doc().twipsPerPixelX;
    // There are 1440 twips to an inch, so at 96 logical DPI tpp is 15.
    QCOMPARE(tpp, qRound(1440 / QGuiApplication::primaryScreen()->logicalDotsPerInchX()));

    QCOMPARE(d.window.pos(), screen.topLeft());
    // The window is as wide as the screen and 300 twips shorter, rounded down to whole pixels.
    // With a 1080-pixel screen and tpp 15: (16200 - 300) / 15 = 1060.
    QCOMPARE(d.window.size(), QSize(screen.width(), (screen.height() * tpp - 300) / tpp));
    // The document keeps the window's measures in twips as floats.
    QCOMPARE(d.doc().windowWidth, float(d.window.width() * tpp));
    QCOMPARE(d.doc().windowHeight, float(d.window.height() * tpp));

    const Cell &cell0 = d.doc().Thecell[0];
    QCOMPARE(cell0.Left, 0.0f);
    // Cell 0 starts 450 twips down, under the toolbar. It is 120 twips narrower and 1200 twips
    // shorter than the window.
    QCOMPARE(cell0.Top, 450.0f);
    QCOMPARE(cell0.Width, d.doc().windowWidth - 120);
    QCOMPARE(cell0.Height, d.doc().windowHeight - 1200);
    QCOMPARE(cell0.Tag, std::string("0"));

    d.show();
    auto *label = d.control<QLabel>(QStringLiteral("Thecell0"));
    QVERIFY(label);
    QCOMPARE(label->geometry(), pixelRect(0, 450, int(cell0.Width), int(cell0.Height), tpp));
    QVERIFY(label->isVisible());
    // The label holds the tutorial text with each \r\n turned into \n, so the expected text gets
    // the same replacement.
    QCOMPARE(label->text(),
             toQt(tutorialText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(colourOf(label), d.window.palette().color(QPalette::Base));
    QCOMPARE(d.window.windowTitle(), QString::fromLatin1(ProductCaption));

    auto *marker = d.control<QScrollBar>(QStringLiteral("Thescroll0"));
    QVERIFY(marker);
    QVERIFY(marker->isHidden());
    QVERIFY(!marker->isEnabled());
    // Being transparent for mouse events, the marker lets presses through to the cell beneath,
    // which cellEventsReachTheCore relies on.
    QVERIFY(marker->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(marker->orientation(), Qt::Vertical);
    QCOMPARE(marker->geometry(), pixelRect(5460, 690, 255, 2805, tpp));

    QVERIFY(!d.action("mnuUndo")->isEnabled());
    QVERIFY(d.control<QCheckBox>(QStringLiteral("Borderbox"))->isChecked());
    QVERIFY(d.control<QLabel>(QStringLiteral("Label1"))->text().isEmpty());
    QVERIFY(d.control<QLabel>(QStringLiteral("pixelbox"))->text().isEmpty());
    QCOMPARE(d.window.cursor().shape(), Qt::ArrowCursor);

    const Qt::WindowFlags flags = d.window.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // The help file sits beside the executable, named after the test binary with .hlp.
    QCOMPARE(d.window.helpFile(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/mainform_test.hlp"));
    // Building and showing the window calls nothing on the fake desktop.
    QVERIFY(d.desktop.calls.empty());
}

void MainformTest::controlPlaces_data()
{
    // Twip rectangles of the three toolbar buttons, the hint line, the size readout and the border
    // check box. Each button is 360 twips wide, so they follow one another at 60, 420 and 780.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("row button") << "splitbutton0" << QRect(60, 30, 360, 330);
    QTest::newRow("column button") << "splitbutton1" << QRect(420, 30, 360, 330);
    QTest::newRow("clear button") << "splitbutton2" << QRect(780, 30, 360, 330);
    QTest::newRow("hint line") << "Label1" << QRect(1500, 120, 3075, 225);
    QTest::newRow("size readout") << "pixelbox" << QRect(4620, 120, 2115, 225);
    QTest::newRow("borders box") << "Borderbox" << QRect(6840, 90, 1335, 255);
}

void MainformTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Designer d;
    const int tpp = d.doc().twipsPerPixelX;
    QWidget *control = d.control(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             pixelRect(twips.x(), twips.y(), twips.width(), twips.height(), tpp));

    // Every row also checks Line1: it sits 390 twips down (26 pixels at tpp 15), starts at x 0 and
    // spans the full screen width.
    auto *line = d.control(QStringLiteral("Line1"));
    QVERIFY(line);
    QCOMPARE(line->y(), 390 / tpp);
    QCOMPARE(line->x(), 0);
    QCOMPARE(line->width(), QGuiApplication::primaryScreen()->geometry().width());
}

void MainformTest::toolbarClicksSplitAsInTheExamples()
{
    Designer d;
    // A fixed start size makes the split widths match the worked examples: the column split below
    // gives 4357 + 4358 = 8715 twips.
    d.startAtExampleSize();
    d.show();
    auto *columnButton = d.window.splitButton(1);
    const QPoint columnPoint = d.centreOf(columnButton);

    // The press only shows the pressed picture 21; lastCell stays 0 because the split happens on
    // release.
    QTest::mousePress(d.window.windowHandle(), Qt::LeftButton, {}, columnPoint);
    QCOMPARE(columnButton->picture(), toolbarPicture(21));
    QCOMPARE(d.doc().lastCell, 0);
    QImage shownAtRepaint;
    // The hook captures the button's picture when the window processes events during the release.
    // The normal picture 1 is therefore already back before the split's work lets events through.
    d.desktop.onProcessEvents = [&] {
        shownAtRepaint = columnButton->picture();
    };
    QTest::mouseRelease(d.window.windowHandle(), Qt::LeftButton, {}, columnPoint);
    QCOMPARE(shownAtRepaint, toolbarPicture(1));
    QCOMPARE(columnButton->picture(), toolbarPicture(1));

    // Example 1: the column split of cell 0.
    const Document &doc = d.doc();
    // The column split halves cell 0's 8715 twips and gives the odd twip to the new right cell.
    // The skeleton holds a !!n placeholder per cell inside a FRAMESET whose COLS value is the ##1
    // placeholder.
    QCOMPARE(doc.lastCell, 1);
    QCOMPARE(doc.Thecell[0].Width, 4357.0f);
    QCOMPARE(doc.Thecell[1].Left, 4357.0f);
    QCOMPARE(doc.Thecell[1].Width, 4358.0f);
    QCOMPARE(doc.Thecell[1].Height, 4320.0f);
    QCOMPARE(doc.framesetSkeleton,
             std::string("<FRAMESET COLS= ##1>\r\n!!0\r\n!!1\r\n</FRAMESET>"));
    verifyWidgetsMatch(d);
    QVERIFY(d.window.cellWidget(0)->text().isEmpty());
    QCOMPARE(colourOf(d.window.cellWidget(0)), QColor(Qt::white));
    // The new cell is selected and tinted light yellow (255, 255, 224); the others stay white.
    QCOMPARE(colourOf(d.window.cellWidget(1)), QColor(255, 255, 224));
    // Undo becomes available after a split.
    QVERIFY(d.action("mnuUndo")->isEnabled());

    // Clears the hook so later event processing no longer writes into shownAtRepaint.
    d.desktop.onProcessEvents = nullptr;
    // The row button splits the selected cell, which is cell 1 after example 1.
    d.click(d.window.splitButton(0));

    // Example 2: the row split of cell 1.
    struct Expected
    {
        float left, top, width, height;
        const char *code;
        const char *columnMark;
        const char *rowMark;
    };
    // The row split halves cell 1's 4320 twips into 2160 each, so the new cell's top is 450 + 2160
    // = 2610. Codes become 21 and 22, with row marks 21A and 21B. Cell 0 keeps code 1 and column
    // mark 1A.
    const Expected cells[] = {{0, 450, 4357, 4320, "1", "1A", ""},
                              {4357, 450, 4358, 2160, "21", "1B", "21A"},
                              {4357, 2610, 4358, 2160, "22", "", "21B"}};
    QCOMPARE(doc.lastCell, 2);
    for (int i = 0; i < 3; ++i) {
        const Cell &cell = doc.Thecell[i];
        QCOMPARE(cell.Left, cells[i].left);
        QCOMPARE(cell.Top, cells[i].top);
        QCOMPARE(cell.Width, cells[i].width);
        QCOMPARE(cell.Height, cells[i].height);
        QCOMPARE(cell.Tag, std::string(cells[i].code));
        QCOMPARE(doc.CellAttributes[i][SlotColumnMark], std::string(cells[i].columnMark));
        QCOMPARE(doc.CellAttributes[i][SlotRowMark], std::string(cells[i].rowMark));
        // Each marker hugs its cell's right edge. For cell 1: 4357 + 4358 - 255 = 8460.
        QCOMPARE(doc.Thescroll[i].Left, cells[i].left + cells[i].width - 255);
        QVERIFY(doc.Thescroll[i].Visible);
        QCOMPARE(colourOf(d.window.cellWidget(i)),
                 i == 2 ? QColor(255, 255, 224) : QColor(Qt::white));
    }
    QCOMPARE(doc.framesetSkeleton,
             std::string("<FRAMESET COLS= ##1>\r\n!!0\r\n<FRAMESET ROWS= ##21>\r\n!!1\r\n!!2\r\n"
                         "</FRAMESET>\r\n</FRAMESET>"));
    QCOMPARE(doc.colSplits, 1LL);
    QCOMPARE(doc.rowSplits, 1LL);
    // The new cell 2 is selected, and one column split plus one row split leave the design dirty.
    QCOMPARE(doc.selectedCell, 2);
    QCOMPARE(doc.dirty, 1);
    verifyWidgetsMatch(d);
    // No split here is refused with a beep.
    QCOMPARE(d.desktop.count("beep"), 0);
}

void MainformTest::shortcutsSplitAndUndo()
{
    Designer d;
    d.startAtExampleSize();
    d.show();

    // Ctrl+Z with nothing to undo leaves the single cell.
    QTest::keyClick(&d.window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d.doc().lastCell, 0);

    // Button 0 is put in its pressed picture first; after the shortcuts it shows the normal
    // picture 0 again, so the keyboard path also resets it.
    d.window.splitButton(0)->setPictureSlot(PressedPictureSlots);
    QTest::keyClick(&d.window, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&d.window, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(d.window.splitButton(0)->picture(), toolbarPicture(0));
    // Ctrl+C then Ctrl+R make the same column and row splits as the toolbar examples.
    QCOMPARE(d.doc().lastCell, 2);
    QCOMPARE(d.doc().Thecell[2].Top, 2610.0f);
    verifyWidgetsMatch(d);

    // Undo reverts only the last split: the design is back to two cells with cell 1 at full
    // height, the example 1 skeleton, and undo disabled.
    QTest::keyClick(&d.window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d.doc().lastCell, 1);
    QCOMPARE(d.doc().Thecell[1].Height, 4320.0f);
    QCOMPARE(d.doc().selectedCell, 1);
    QCOMPARE(d.doc().framesetSkeleton,
             std::string("<FRAMESET COLS= ##1>\r\n!!0\r\n!!1\r\n</FRAMESET>"));
    QVERIFY(!d.action("mnuUndo")->isEnabled());
    verifyWidgetsMatch(d);

    // One level only: a second undo changes nothing.
    const QString before = snapshot(d.doc());
    QTest::keyClick(&d.window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(snapshot(d.doc()), before);
}

void MainformTest::confirmations_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("dirty");
    QTest::addColumn<MessageAnswer>("answer");
    const struct
    {
        const char *name;
        Command command;
    } commands[] = {{"New", Command::New},
                    {"Clear", Command::Clear},
                    {"clear button", Command::ClearButton},
                    {"Exit", Command::Exit}};
    // Four rows per command. In the saved row no box should appear and the answer goes unused; the
    // unsaved rows try each answer.
    for (const auto &c : commands) {
        QTest::addRow("%s, saved", c.name) << c.command << 0 << MessageAnswer::Yes;
        QTest::addRow("%s, unsaved, Yes", c.name) << c.command << 1 << MessageAnswer::Yes;
        QTest::addRow("%s, unsaved, No", c.name) << c.command << 1 << MessageAnswer::No;
        QTest::addRow("%s, unsaved, Cancel", c.name) << c.command << 1 << MessageAnswer::Cancel;
    }
}

void MainformTest::confirmations()
{
    QFETCH(Command, command);
    QFETCH(int, dirty);
    QFETCH(MessageAnswer, answer);
    Designer d;
    d.show();
    // A split first, so that New and Clear have a design to throw away.
    d.action("mnuVertical")->trigger();
    d.doc().dirty = dirty;
    // A caption carrying a file name makes it visible when a command resets it to the bare product
    // caption.
    d.doc().caption = std::string(ProductCaption) + "  /tmp/design.spc";
    // syncView pushes the hand-edited document into the widgets.
    d.window.syncView();
    const QString before = snapshot(d.doc());
    // Only an unsaved design should ask, so an answer is queued only then. The closing check
    // expects desktop.unexpected to stay 0.
    if (dirty == 1)
        d.desktop.answers.push_back(answer);
    QSignalSpy exits(&d.window, &Mainform::exitRequested);
    // Maps the gesture to the MenuCommand the core receives; the clear button reaches ClearAll,
    // unlike Shift+Delete's ClearDesign.
    const MenuCommand reached = command == Command::New ? MenuCommand::NewDesign
        : command == Command::Exit                      ? MenuCommand::Exit
        : command == Command::Clear                     ? MenuCommand::ClearDesign
                                                        : MenuCommand::ClearAll;
    // boxesAsked records the boxes that running this command directly on the core asks with the
    // same answer. The window must ask exactly these.
    const std::vector<AskedBox> boxes = boxesAsked(
        d.doc(), [&](Document &doc, Desktop &to) { runCommand(doc, to, reached); }, {answer});

    switch (command) {
    case Command::New:
        d.action("mnuNew")->trigger();
        break;
    case Command::Clear:
        QTest::keyClick(&d.window, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case Command::ClearButton:
        d.click(d.window.splitButton(2));
        // After the click the clear button shows its normal picture 2 again.
        QCOMPARE(d.window.splitButton(2)->picture(), toolbarPicture(2));
        break;
    case Command::Exit:
        d.action("mnuExit")->trigger();
        break;
    }

    // One box for an unsaved design, none for a saved one.
    QCOMPARE(d.desktop.boxes.size(), std::size_t(dirty));
    QCOMPARE(d.desktop.boxes, boxes);
    // The command goes ahead only for a saved design or a Yes; both No and Cancel leave the design
    // untouched.
    const bool goesOn = dirty == 0 || answer == MessageAnswer::Yes;
    // Exit only emits exitRequested and never changes the document.
    if (command == Command::Exit) {
        QCOMPARE(exits.count(), goesOn ? 1 : 0);
        QCOMPARE(snapshot(d.doc()), before);
    } else if (goesOn) {
        QCOMPARE(d.doc().lastCell, 0);
        QCOMPARE(d.doc().dirty, 0);
        QCOMPARE(d.window.windowTitle(), QString::fromLatin1(ProductCaption));
        QVERIFY(!d.action("mnuUndo")->isEnabled());
        verifyWidgetsMatch(d);
        QVERIFY(d.window.markerWidget(0)->isHidden());
    } else {
        QCOMPARE(snapshot(d.doc()), before);
        verifyWidgetsMatch(d);
    }
    QCOMPARE(d.desktop.unexpected, 0);
}

void MainformTest::closing_data()
{
    QTest::addColumn<int>("dirty");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("saved") << 0 << MessageAnswer::Yes << true;
    QTest::newRow("unsaved, Yes") << 1 << MessageAnswer::Yes << true;
    QTest::newRow("unsaved, No") << 1 << MessageAnswer::No << false;
    QTest::newRow("unsaved, Cancel") << 1 << MessageAnswer::Cancel << false;
}

void MainformTest::closing()
{
    QFETCH(int, dirty);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, closes);
    Designer d;
    d.show();
    // A row split so that there is a design to lose on close.
    d.action("mnuRow")->trigger();
    d.doc().dirty = dirty;
    const QString before = snapshot(d.doc());
    if (dirty == 1)
        d.desktop.answers.push_back(answer);
    QSignalSpy exits(&d.window, &Mainform::exitRequested);
    const std::vector<AskedBox> boxes
        = boxesAsked(d.doc(),
                     [](Document &doc, Desktop &to) { runCommand(doc, to, MenuCommand::Exit); },
                     {answer});

    // close() returns whether the window accepted the close. It asks the same boxes as Exit, yet
    // never emits exitRequested and leaves the document as it was either way.
    QCOMPARE(d.window.close(), closes);

    QCOMPARE(d.window.isVisible(), !closes);
    QCOMPARE(d.desktop.boxes.size(), std::size_t(dirty));
    QCOMPARE(d.desktop.boxes, boxes);
    QCOMPARE(snapshot(d.doc()), before);
    QCOMPARE(exits.count(), 0);
    QCOMPARE(d.desktop.unexpected, 0);
}

void MainformTest::hintsFollowTheMouse()
{
    Designer d;
    d.show();
    QWindow *handle = d.window.windowHandle();
    auto *hint = d.control<QLabel>(QStringLiteral("Label1"));
    const QString hints[] = {QStringLiteral("Create Horizontal Split (Row)"),
                             QStringLiteral("Create Vertical Split (Column)"),
                             QStringLiteral("Clear All")};
    // Hovering each toolbar button sets its own hint.
    for (int k = 0; k < 3; ++k) {
        QTest::mouseMove(handle, d.centreOf(d.window.splitButton(k)));
        QCOMPARE(hint->text(), hints[k]);
    }

    // Over a cell or another control the hint stays; over the background it goes.
    QTest::mouseMove(handle, d.centreOf(d.window.cellWidget(0)));
    QCOMPARE(hint->text(), hints[2]);
    QTest::mouseMove(handle, d.centreOf(hint));
    QTest::mouseMove(handle, d.centreOf(d.control(QStringLiteral("Borderbox"))));
    QCOMPARE(hint->text(), hints[2]);
    // The pointer is set to SizeWE first, so the background move below can show that it resets the
    // pointer.
    d.doc().pointer = PointerShape::SizeWE;
    d.window.syncView();
    QCOMPARE(d.window.cursor().shape(), Qt::SizeHorCursor);

    const QWidget *borders = d.control(QStringLiteral("Borderbox"));
    // A point 20 pixels right of the border box lies on the bare background. There the hint
    // clears, the document pointer returns to Default and the cursor becomes the arrow.
    QTest::mouseMove(handle, d.at(borders, QPoint(borders->width() + 20, 4)));
    QVERIFY(hint->text().isEmpty());
    QCOMPARE(d.doc().pointer, PointerShape::Default);
    QCOMPARE(d.window.cursor().shape(), Qt::ArrowCursor);
}

void MainformTest::hintBoxes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<MenuCommand>("command");
    QTest::newRow("Properties") << "mnuProperties" << MenuCommand::PropertiesHint;
    QTest::newRow("Re-size Cells") << "mnuResize" << MenuCommand::ResizeHint;
}

void MainformTest::hintBoxes()
{
    QFETCH(QString, entry);
    QFETCH(MenuCommand, command);
    Designer d;
    d.show();
    d.action("mnuVertical")->trigger();
    const QString before = snapshot(d.doc());
    const std::vector<AskedBox> boxes
        = boxesAsked(d.doc(), [&](Document &doc, Desktop &to) { runCommand(doc, to, command); });
    d.window.findChild<QAction *>(entry)->trigger();
    QCOMPARE(d.desktop.boxes.size(), std::size_t(1));
    QCOMPARE(d.desktop.boxes, boxes);
    QCOMPARE(d.desktop.count("show"), 0);
    QCOMPARE(snapshot(d.doc()), before);
}

void MainformTest::cellEventsReachTheCore()
{
    Designer d;
    d.show();
    QWindow *handle = d.window.windowHandle();
    int shownFor = -1;
    // Records which cell is selected at the moment the properties are shown.
    d.desktop.onShowProperties = [&] {
        shownFor = d.doc().selectedCell;
    };

    // The single unsplit cell opens its properties on a double-click.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, d.centreOf(d.window.cellWidget(0)));
    QCOMPARE(shownFor, 0);
    QCOMPARE(d.desktop.count("show"), 1);

    // The vertical split selects the new cell 1.
    d.action("mnuVertical")->trigger();
    QCOMPARE(d.doc().selectedCell, 1);

    // The marker along cell 0's right edge takes no input: the press selects cell 0 beneath.
    QScrollBar *marker = d.window.markerWidget(0);
    QVERIFY(marker->isVisible());
    // The click lands on the marker, passes through to cell 0 and selects it.
    QTest::mouseClick(handle, Qt::LeftButton, {}, d.centreOf(marker));
    QCOMPARE(d.doc().selectedCell, 0);
    QCOMPARE(colourOf(d.window.cellWidget(0)), QColor(255, 255, 224));
    // The size readout shows the document's pixelbox text, which selecting a cell fills.
    QCOMPARE(d.control<QLabel>(QStringLiteral("pixelbox"))->text(), toQt(d.doc().pixelbox));
    QVERIFY(!d.doc().pixelbox.empty());

    // A double-click selects the cell and opens the properties for it.
    d.desktop.calls.clear();
    shownFor = -1;
    QTest::mouseDClick(handle, Qt::LeftButton, {}, d.centreOf(d.window.cellWidget(1)));
    QCOMPARE(shownFor, 1);
    QCOMPARE(d.desktop.count("show"), 1);

    // The right button opens them too, through the core's mouse down.
    shownFor = -1;
    // Right-click on cell 0 selects it and opens its properties; the count reaches 2 with the
    // earlier double-click.
    QTest::mouseClick(handle, Qt::RightButton, {}, d.centreOf(d.window.cellWidget(0)));
    QCOMPARE(shownFor, 0);
    QCOMPARE(d.desktop.count("show"), 2);
}

void MainformTest::borderboxWritesTheDocument()
{
    Designer d;
    d.show();
    auto *box = d.control<QCheckBox>(QStringLiteral("Borderbox"));
    // The box starts checked, and each click flips doc.Borderbox between 0 and 1.
    d.click(box);
    QVERIFY(!box->isChecked());
    QCOMPARE(d.doc().Borderbox, 0);
    d.click(box);
    QCOMPARE(d.doc().Borderbox, 1);
    d.click(box);
    QCOMPARE(d.doc().Borderbox, 0);

    // Clear sets borders back to 1 and re-checks the box.
    d.action("mnuClear")->trigger();
    QCOMPARE(d.doc().Borderbox, 1);
    QVERIFY(box->isChecked());
}

void MainformTest::resizeKeepsTheCells()
{
    Designer d;
    d.show();
    const QRect cell0 = d.window.cellWidget(0)->geometry();
    const float tpp = float(d.doc().twipsPerPixelX);
    // After a resize the document takes the frame geometry in twips. The cells keep their pixel
    // places, and only New lays cell 0 out at the new size.
    d.window.resize(600, 500);
    // The document holds the outer measures, frame included.
    const QSize outer = d.window.frameGeometry().size();
    QCOMPARE(d.doc().windowWidth, outer.width() * tpp);
    QCOMPARE(d.doc().windowHeight, outer.height() * tpp);
    QCOMPARE(d.window.cellWidget(0)->geometry(), cell0);

    d.action("mnuNew")->trigger();
    // New fits cell 0 with 75 and 1275 twip margins from the outer measures, not the 120 and 1200
    // of the start-up layout.
    QCOMPARE(d.doc().Thecell[0].Width, outer.width() * tpp - 75);
    QCOMPARE(d.doc().Thecell[0].Height, outer.height() * tpp - 1275);
    verifyWidgetsMatch(d);
}

void MainformTest::captionAndPointerFollowTheDocument()
{
    Designer d;
    d.show();
    // The caption holds a literal [*], which QWidget::setWindowTitle treats as the modified-state
    // placeholder. Reading the native QWindow title checks that the text still arrives unchanged.
    d.doc().caption = std::string(ProductCaption) + "  /tmp/odd [*] name.spc";
    d.doc().pointer = PointerShape::SizeNS;
    d.window.syncView();
    QCOMPARE(d.window.windowHandle()->title(),
             QString::fromLatin1(ProductCaption) + QStringLiteral("  /tmp/odd [*] name.spc"));
    QCOMPARE(d.window.cursor().shape(), Qt::SizeVerCursor);
    // The pointer shape applies to the cell widgets as well as the window.
    QCOMPARE(d.window.cellWidget(0)->cursor().shape(), Qt::SizeVerCursor);
}

void MainformTest::captionsFitTheirControls()
{
    Designer d;
    d.show();
    auto *hint = d.control<QLabel>(QStringLiteral("Label1"));
    // Each of the two split hints must fit the label's width, and one line must fit its height.
    for (const char *text : {"Create Horizontal Split (Row)", "Create Vertical Split (Column)"})
        QVERIFY2(hint->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) <= hint->width(),
                 text);
    QVERIFY(hint->fontMetrics().height() <= hint->height());

    auto *readout = d.control<QLabel>(QStringLiteral("pixelbox"));
    // The readout must fit a four-digit width and height.
    QVERIFY(readout->fontMetrics().horizontalAdvance(QStringLiteral("9999w  9999h (pixels)"))
            <= readout->width());
    QVERIFY(readout->fontMetrics().height() <= readout->height());

    auto *borders = d.control<QCheckBox>(QStringLiteral("Borderbox"));
    QVERIFY(borders->sizeHint().width() <= borders->width());
    QVERIFY(borders->fontMetrics().height() <= borders->height());
}

void MainformTest::importEntryFollowsOpenFile()
{
    Designer d;
    d.startAtExampleSize();
    d.show();
    QStringList names;
    // The order of the File menu entries, with Import right after Open.
    for (const QAction *action : d.window.findChild<QMenu *>(QStringLiteral("mnuFile"))->actions())
        names << action->objectName();
    QCOMPARE(names,
             QStringList({QStringLiteral("mnuNew"),
                          QStringLiteral("mnuOpenSpec"),
                          QStringLiteral("mnuImport"),
                          QStringLiteral("mnuSave"),
                          QStringLiteral("mnuSaveSpec"),
                          QStringLiteral("mnuHTML"),
                          QStringLiteral("mnuHTML5"),
                          QStringLiteral("dash1"),
                          QStringLiteral("mnuExit")}));
    QCOMPARE(d.action("mnuImport")->text(), QString::fromUtf8("&Import HTML Frameset\u2026"));

    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("site.htm"));
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A two-frame frameset; importing it gives two cells, with cell 1's URL taken from the second
    // frame.
    file.write("<frameset cols=\"25%,*\" border=5><frame src=menu.htm><frame src=main.htm>");
    file.close();
    // desktop.files holds the path the fake desktop hands back when the entry asks for a file.
    d.desktop.files.push_back(page.toStdString());
    d.action("mnuImport")->trigger();
    QCOMPARE(d.doc().lastCell, 1);
    QCOMPARE(d.doc().CellAttributes[1][SlotUrl], std::string("main.htm"));
    QCOMPARE(d.desktop.unexpected, 0);
    verifyWidgetsMatch(d);
}

void MainformTest::everyEntryShowsTheDocumentAfterItRuns_data()
{
    QTest::addColumn<QString>("name");
    // A const Designer is built only to list its actions.
    const Designer d;
    QStringList names;
    for (const QAction *action : d.window.findChildren<QAction *>())
        if (!action->objectName().isEmpty() && !action->isSeparator())
            names << action->objectName();
    // Checks two known entries so that a truncated action list cannot pass unnoticed.
    QVERIFY(names.contains(QStringLiteral("helpKey")));
    QVERIFY(names.contains(QStringLiteral("mnuPreviewBrowser")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void MainformTest::everyEntryShowsTheDocumentAfterItRuns()
{
    QFETCH(QString, name);
    Designer d;
    d.show();
    QTemporaryDir folder;
    // Points help at a file that does not exist inside the fresh temporary folder.
    d.window.setHelpFile(folder.filePath(QStringLiteral("missing.hlp")));
    // Preview in Browser writes its copy here, not into the machine's temporary folder.
    const TemporaryFolderSetting setting(folder.path().toStdString());
    d.action("mnuVertical")->trigger();
    // Changed behind the window's back: only a redraw after the entry shows it.
    d.doc().caption = std::string(ProductCaption) + "  changed.spc";
    d.doc().Borderbox = 0;
    d.doc().pointer = PointerShape::SizeNS;
    // Whatever the entry does, the title, the border box and the cursor must match the document
    // afterwards.
    d.window.findChild<QAction *>(name)->trigger();
    QCOMPARE(d.window.windowTitle(), toQt(d.doc().caption));
    QCOMPARE(d.control<QCheckBox>(QStringLiteral("Borderbox"))->isChecked(),
             d.doc().Borderbox != 0);
    QCOMPARE(d.window.cursor().shape(),
             d.doc().pointer == PointerShape::SizeNS ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

QTEST_MAIN(MainformTest)
#include "mainform_test.moc"
