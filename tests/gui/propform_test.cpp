/*
 * Tests the Properties dialog (Propform) and the PropertiesController that shows it, against a
 * three-cell layout built fresh by init for each test. Most tests go through showModal, which
 * selects a cell and then drives the dialog from a zero-delay timer that fires inside the
 * controller's modal loop, so the checks run while the dialog is showing. The captured values are
 * compared after show returns. Other tests build a Propform directly to check layout, input
 * filtering and reloading. The last tests follow confirmed values into the spec file and the
 * generated frameset page.
 */
#include "export/htmlexport.h"
#include "model/split.h"
#include "properties/propertiescontroller.h"
#include "properties/propform.h"
#include "specfile/specfile.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

namespace {

// Looks a child up by object name; Qt's findChild gives null when no child has that name, so
// callers that dereference the result rely on the name existing.
template<typename T> T *control(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

} // namespace

class PropformTest : public QObject
{
    Q_OBJECT

private:
    // Reassigned in init before every test, so no cell attributes or marker state carry over
    // between tests.
    Document doc;
    std::unique_ptr<FakeDesktop> desktop;
    // Owns the dialog; tests use dialog() to see whether it was created, kept hidden or destroyed.
    std::unique_ptr<PropertiesController> controller;

    // Shows the dialog modally through the controller and runs `inside` from within its modal
    // loop; a dialog still showing afterwards is cancelled, so no test can hang.
    void showModal(int cell, const std::function<void(Propform *)> &inside)
    {
        // The controller fills the dialog from the selected cell, so this must be set before show.
        doc.selectedCell = cell;
        // A zero-delay timer cannot fire until an event loop runs, and the first one to run is the
        // modal loop that show enters below. The lambda therefore sees the dialog already shown.
        // QPointer turns null if inside destroys the dialog, so the final reject is skipped.
        QTimer::singleShot(0, this, [this, inside] {
            QPointer<Propform> dialog = controller->dialog();
            QVERIFY(dialog);
            inside(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        // Blocks until the dialog is dismissed, which is why the timer above is scheduled first.
        controller->show();
    }

private slots:
    void init()
    {
        doc = mosaica::testing::startedDocument();
        desktop = std::make_unique<FakeDesktop>();
        // Gives cells 0 and 1 side by side; the next split then divides cell 1 into cell 1 over
        // cell 2.
        SplitCell(doc, *desktop, ColumnSplit); // cells 0 | 1
        doc.selectedCell = 1;
        SplitCell(doc, *desktop, RowSplit); // cell 1 over cell 2
        // Cleared so that each test's checks on dirty reflect only what the dialog did.
        doc.dirty = 0;
        controller = std::make_unique<PropertiesController>(doc, *desktop, nullptr);
    }

    void cleanup()
    {
        // The controller was given a reference to the desktop, so it is destroyed first.
        controller.reset();
        desktop.reset();
    }

    // Each row gives an expected rectangle in twips. The test turns it into pixels, so the numbers
    // can be read straight from a twip-based form layout.
    void controlsStandAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char *name, QRect twips, const char *caption) {
            QTest::newRow(name) << QString::fromLatin1(name) << twips
                                << QString::fromLatin1(caption);
        };
        // Traced: x 120/15 = 8, y 90/12 = 7 (integer division drops the .5), width 1095/15 = 73,
        // height 225/12 = 18.
        row("urlLabel", {120, 90, 1095, 225}, "URL");
        row("Browserbutton", {2280, 30, 975, 285}, "Browse");
        // An empty caption means the text is not compared; only labels and buttons have captions
        // checked.
        row("Entrybox0", {120, 330, 3135, 285}, "");
        row("frameNameLabel", {120, 630, 2235, 195}, "Frame Name");
        row("Entrybox1", {120, 870, 3135, 285}, "");
        row("marginWidthLabel", {120, 1200, 1275, 225}, "Margin Width");
        row("marginHeightLabel", {1920, 1200, 1455, 225}, "Margin Height");
        row("Entrybox2", {120, 1440, 1335, 285}, "");
        row("Entrybox3", {1920, 1440, 1335, 285}, "");
        row("FixedWidth", {120, 1770, 1395, 315}, "Fixed &Width");
        // Label6 and Label7 are the pixel read-outs next to the fixed-size check boxes, filled in
        // only when a box is checked.
        row("Label6", {1560, 1830, 1515, 225}, "");
        row("FixedHeight", {120, 2100, 1395, 315}, "Fixed &Height");
        row("Label7", {1560, 2160, 1515, 225}, "");
        row("Noresizecheck", {120, 2460, 1335, 225}, "&No-resize");
        row("scrollBarLabel", {120, 2910, 1275, 225}, "Scroll Bar");
        row("Combo1", {120, 3150, 1695, 315}, "");
        row("OKbutton", {2160, 3300, 1095, 375}, "&OK Save");
        row("frameBorderLabel", {120, 3540, 1275, 225}, "Frame Border");
        row("Cancelbutton", {2160, 3750, 1095, 375}, "&Cancel");
        row("Combo2", {120, 3780, 1695, 315}, "");
        row("cellSizeLabel", {120, 4410, 3135, 315}, "");
    }

    void controlsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        // Only the vertical scale is set here; the expected geometry divides x and width by 15 and
        // y and height by 12.
        doc.twipsPerPixelY = 12;
        Propform dialog(doc, *desktop);
        auto *widget = dialog.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(),
                 QRect(twips.x() / 15, twips.y() / 12, twips.width() / 15, twips.height() / 12));
        // QCheckBox is a QAbstractButton, so the check boxes' captions, mnemonics included, are
        // compared here as well.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), caption);
        else if (auto *label = qobject_cast<QLabel *>(widget); label && !caption.isEmpty())
            QCOMPARE(label->text(), caption);
        // Read-out labels are the only controls expected in a non-bold font; every other control,
        // captioned or not, must be bold.
        const bool readOut
            = name.startsWith(QLatin1String("Label")) || name == QLatin1String("cellSizeLabel");
        QCOMPARE(widget->font().bold(), !readOut);
        QCOMPARE(widget->font().pointSizeF(), 8.25);
    }

    void windowIsAFixedGreyDialog()
    {
        Propform dialog(doc, *desktop);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties"));
        QCOMPARE(dialog.objectName(), QStringLiteral("Propform"));
        // 3360 x 4800 twips at 15 twips per pixel gives 224 x 320 pixels.
        QCOMPARE(dialog.size(), QSize(3360 / 15, 4800 / 15));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        // The check boxes share the dialog's grey background rather than a default palette.
        QCOMPARE(control<QCheckBox>(&dialog, "FixedWidth")->palette().color(QPalette::Window),
                 QColor(0xC0, 0xC0, 0xC0));
        for (const char *name : {"Combo1", "Combo2"}) {
            auto *combo = control<QComboBox>(&dialog, name);
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->currentIndex(), 0);
        }
        // Index 2 of the scroll bar combo is No; Auto at index 0 and Yes at index 1 are relied on
        // by the key-driven tests below.
        QCOMPARE(control<QComboBox>(&dialog, "Combo1")->itemText(2), QStringLiteral("No"));
        QCOMPARE(control<QComboBox>(&dialog, "Combo2")->itemText(1),
                 QStringLiteral("Plain Border"));
    }

    void neverEditedCellShowsTheDefaults()
    {
        QString url, name, margins, label6, label7, scroll, border, cellSize;
        bool anyChecked = true, urlFocused = false, fixedWidthEnabled = true;
        // Cell 2 has never been confirmed, so every field shows the default the dialog derives for
        // it.
        showModal(2, [&](Propform *d) {
            url = control<QLineEdit>(d, "Entrybox0")->text();
            name = control<QLineEdit>(d, "Entrybox1")->text();
            margins = control<QLineEdit>(d, "Entrybox2")->text()
                + control<QLineEdit>(d, "Entrybox3")->text();
            anyChecked = control<QCheckBox>(d, "FixedWidth")->isChecked()
                || control<QCheckBox>(d, "FixedHeight")->isChecked()
                || control<QCheckBox>(d, "Noresizecheck")->isChecked();
            fixedWidthEnabled = control<QCheckBox>(d, "FixedWidth")->isEnabled();
            label6 = control<QLabel>(d, "Label6")->text();
            label7 = control<QLabel>(d, "Label7")->text();
            scroll = control<QComboBox>(d, "Combo1")->currentText();
            border = control<QComboBox>(d, "Combo2")->currentText();
            cellSize = control<QLabel>(d, "cellSizeLabel")->text();
            urlFocused = d->focusWidget() == control<QLineEdit>(d, "Entrybox0");
            // Clicking Cancel inside the callback hides the dialog, so showModal's own reject is
            // not needed.
            QTest::mouseClick(control<QPushButton>(d, "Cancelbutton"), Qt::LeftButton);
        });
        QCOMPARE(url, QString());
        // The default frame name is built from the cell number plus one, here cell 2 giving
        // Frame3, while the stored name slot stays empty until OK.
        QCOMPARE(name, QStringLiteral("Frame3"));
        QCOMPARE(margins, QString());
        QVERIFY(!anyChecked);
        QVERIFY(!fixedWidthEnabled); // cell 2 has only a row-split mark
        QCOMPARE(label6, QString());
        QCOMPARE(label7, QString());
        QCOMPARE(scroll, QStringLiteral("Auto"));
        QCOMPARE(border, QStringLiteral("3D Border"));
        // The read-out gives cell 2's present size in pixels.
        QCOMPARE(cellSize, QStringLiteral("Cell size: 290 x 144"));
        QVERIFY(urlFocused);
        // Cancel hides the dialog but keeps it alive for the next showing.
        QVERIFY(controller->dialog());
        QVERIFY(!controller->dialog()->isVisible());
        // Cancel leaves dirty clear and stores no attributes.
        QCOMPARE(doc.dirty, 0);
        QCOMPARE(doc.CellAttributes[2][SlotName], std::string());
    }

    void dialogIsModalWhileShown()
    {
        QWidget *modal = nullptr;
        bool visible = false;
        showModal(0, [&](Propform *d) {
            // Read while the modal loop runs, this must be the controller's dialog.
            modal = QApplication::activeModalWidget();
            visible = d->isVisible();
        });
        QVERIFY(visible);
        QCOMPARE(modal, static_cast<QWidget *>(controller->dialog()));
        QVERIFY(!controller->dialog()->isVisible());
    }

    void cancelHidesOkSaveAndCloseBoxDestroy()
    {
        // hide() creates the dialog without showing it; its position 15 and 360 twips maps to
        // pixel (1, 24).
        controller->hide(); // a press on a cell: created, hidden, placed near the top left
        QPointer<Propform> first = controller->dialog();
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QCOMPARE(first->pos(), QPoint(15 / 15, 360 / 15));

        showModal(0, [](Propform *d) { d->reject(); });
        // Cancel keeps the same instance, so the next showing reuses it.
        QCOMPARE(controller->dialog(), first.data());

        showModal(0, [](Propform *d) {
            QTest::keyClicks(control<QLineEdit>(d, "Entrybox0"), QStringLiteral("gone.htm"));
            // The close box destroys the dialog and drops the typed URL without storing it.
            d->close(); // the close box
        });
        QVERIFY(!first);
        QVERIFY(!controller->dialog());
        QCOMPARE(doc.CellAttributes[0][SlotUrl], std::string());
        QCOMPARE(doc.dirty, 0);

        showModal(0, [](Propform *d) {
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        QVERIFY(!controller->dialog());
        // OK Save sets dirty even when no field was changed, and writes the shown defaults into
        // the cell's slots.
        QCOMPARE(doc.dirty, 1); // nothing was changed
        QCOMPARE(doc.CellAttributes[0][SlotName], std::string("Frame1"));
        QCOMPARE(doc.CellAttributes[0][SlotFixedWidth], std::string("0"));

        controller->hide();
        QVERIFY(controller->dialog());
        // Closing the controller destroys a dialog that was only hidden.
        controller->close();
        QVERIFY(!controller->dialog());
    }

    void dialogClosedOutsideAShowingIsReplacedAtTheNextOne()
    {
        controller->hide();
        QPointer<Propform> closed = controller->dialog();
        QVERIFY(closed);
        // A close outside any showing finishes the dialog but leaves the controller pointing at
        // it.
        closed->close();
        QVERIFY(closed->isFinished());
        QCOMPARE(controller->dialog(), closed.data()); // only the controller destroys it

        Propform *shown = nullptr;
        // The next showing destroys the finished dialog and shows a new one in its place.
        showModal(0, [&](Propform *d) {
            shown = d;
            d->reject();
        });
        QVERIFY(!closed);
        QVERIFY(shown);
        QCOMPARE(controller->dialog(), shown); // Cancel only hides the new one
    }

    void closingTheMainWindowEndsTheModalWait()
    {
        // Closing the controller from inside the modal wait must end the wait, destroy the dialog
        // and store nothing.
        showModal(1, [this](Propform *) { controller->close(); });
        QVERIFY(!controller->dialog());
        QCOMPARE(doc.dirty, 0);
    }

    void fixedWidthTakesThePresentWidthAndKeepsAStoredOne()
    {
        // 2250 twips at 15 twips per pixel is 150 pixels, the width the check box takes.
        doc.Thecell[0].Width = 2250;
        QString readout;
        showModal(0, [&](Propform *d) {
            QTest::mouseClick(control<QCheckBox>(d, "FixedWidth"), Qt::LeftButton);
            readout = control<QLabel>(d, "Label6")->text();
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        // The read-out starts with a space before the number.
        QCOMPARE(readout, QStringLiteral(" 150 pixels"));
        QCOMPARE(doc.CellAttributes[0][SlotFixedWidth], std::string("150"));

        // The cell is now 200 pixels wide, but the stored 150 must still be shown while the box
        // stays checked.
        doc.Thecell[0].Width = 3000;
        QString kept, unchecked, taken;
        bool checked = false;
        showModal(0, [&](Propform *d) {
            auto *box = control<QCheckBox>(d, "FixedWidth");
            checked = box->isChecked();
            kept = control<QLabel>(d, "Label6")->text();
            // Unchecking clears the read-out; checking again takes the present 200-pixel width,
            // not the stored one.
            QTest::keyClick(box, Qt::Key_Space);
            unchecked = control<QLabel>(d, "Label6")->text();
            QTest::keyClick(box, Qt::Key_Space);
            taken = control<QLabel>(d, "Label6")->text();
        });
        QVERIFY(checked);
        QCOMPARE(kept, QStringLiteral(" 150 pixels"));
        QCOMPARE(unchecked, QString());
        QCOMPARE(taken, QStringLiteral(" 200 pixels"));
        // showModal rejects the still-visible dialog, so the 200 is never stored.
        QCOMPARE(doc.CellAttributes[0][SlotFixedWidth], std::string("150")); // cancelled
    }

    // The margin boxes accept only digits, while the URL and name boxes refuse only the semicolon;
    // spaces and dots pass in the URL.
    void refusedCharactersChangeNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Traced: of 1 a - space ; 2 . x 3 only 1, 2 and 3 are accepted, leaving 123.
        QTest::newRow("margin width") << "Entrybox2"
                                      << "1a- ;2.x3"
                                      << "123";
        QTest::newRow("margin height") << "Entrybox3"
                                       << "-8 0"
                                       << "80";
        QTest::newRow("url") << "Entrybox0"
                             << "a;b c.htm"
                             << "ab c.htm";
        QTest::newRow("name") << "Entrybox1"
                              << ";main;"
                              << "main";
    }

    void refusedCharactersChangeNothing()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Propform dialog(doc, *desktop);
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(box);
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // Backspace must remove the last accepted character, showing that refused keys left the
        // text and cursor alone.
        QTest::keyClick(edit, Qt::Key_Backspace);
        shown.chop(1);
        QCOMPARE(edit->text(), shown);
    }

    // A paste is taken whole or not at all; one refused character anywhere in the clipboard text
    // rejects all of it.
    void pastedTextIsFilteredLikeTypedText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The box holds 7 with the cursor after it, so an accepted paste of 42 gives 742.
        QTest::newRow("digits") << "Entrybox2"
                                << "42"
                                << "742";
        // The letter a makes the whole paste fail, so the box keeps 7 rather than 742.
        QTest::newRow("letters") << "Entrybox2"
                                 << "4a2"
                                 << "7";
        QTest::newRow("minus") << "Entrybox3"
                               << "-4"
                               << "7";
        QTest::newRow("url") << "Entrybox0"
                             << "news.htm"
                             << "7news.htm";
        QTest::newRow("url semicolon") << "Entrybox0"
                                       << "a;b"
                                       << "7";
        QTest::newRow("name semicolon") << "Entrybox1"
                                        << "x;"
                                        << "7";
    }

    void pastedTextIsFilteredLikeTypedText()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        Propform dialog(doc, *desktop);
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(box);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("7"));
        QApplication::clipboard()->setText(pasted);
        // Ctrl+V takes the keyboard path; paste() below takes the path used by the context menu,
        // so both are checked.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), shown);
        edit->selectAll();
        edit->paste(); // the context menu's Paste
        // With all text selected, an accepted paste replaces it and becomes exactly the pasted
        // text, while a refused one leaves 7.
        QCOMPARE(edit->text(), shown == QStringLiteral("7") ? shown : pasted);
    }

    void storedMarginWithLettersCanStillBeEdited()
    {
        // A stored value is shown unchanged even if it holds characters the margin box would
        // refuse when typed.
        doc.CellAttributes[1][SlotMarginWidth] = "8px";
        Propform dialog(doc, *desktop);
        // The dialog was built before the cell was chosen; fill() reloads the fields from the cell
        // selected now.
        doc.selectedCell = 1;
        dialog.fill();
        dialog.show();
        auto *edit = control<QLineEdit>(&dialog, "Entrybox2");
        QCOMPARE(edit->text(), QStringLiteral("8px"));
        edit->end(false);
        // q is refused and 1 accepted, so the letters already stored stay editable around the new
        // digit.
        QTest::keyClicks(edit, QStringLiteral("q1"));
        QCOMPARE(edit->text(), QStringLiteral("8px1"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("8p"));
    }

    void typedComboTextSelectsNoEntry()
    {
        int index1 = 0, index2 = 0;
        QString text1;
        showModal(1, [&](Propform *d) {
            auto *combo1 = control<QComboBox>(d, "Combo1");
            auto *combo2 = control<QComboBox>(d, "Combo2");
            combo1->lineEdit()->selectAll();
            // Typing text identical to an entry does not select that entry; the index stays -1.
            QTest::keyClicks(combo1->lineEdit(), QStringLiteral("No")); // an entry's text
            combo2->lineEdit()->selectAll();
            QTest::keyClicks(combo2->lineEdit(), QStringLiteral("Plain"));
            // Leaving the boxes selects nothing either.
            emit combo1->lineEdit()->editingFinished();
            emit combo2->lineEdit()->editingFinished();
            index1 = combo1->currentIndex();
            index2 = combo2->currentIndex();
            text1 = combo1->currentText();
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        QCOMPARE(index1, -1);
        QCOMPARE(index2, -1);
        QCOMPARE(text1, QStringLiteral("No"));
        // OK stores the index -1 as text for both combos, not the typed text.
        QCOMPARE(doc.CellAttributes[1][SlotScrolling], std::string("-1"));
        QCOMPARE(doc.CellAttributes[1][SlotFrameBorder], std::string("-1"));
        // Only choosing a scroll bar entry moves the marker; typed text leaves it visible.
        QVERIFY(doc.Thescroll[1].Visible); // typing moves no marker

        int shown = 0;
        // A stored -1 is shown again as no selection.
        showModal(1, [&](Propform *d) { shown = control<QComboBox>(d, "Combo1")->currentIndex(); });
        QCOMPARE(shown, -1);
    }

    void markerFollowsTheScrollBarChoiceAtOnce()
    {
        bool hiddenAtOnce = false, shownAtOnce = false;
        showModal(2, [&](Propform *d) {
            auto *combo = control<QComboBox>(d, "Combo1");
            // From Auto at index 0, two Down presses reach No.
            QTest::keyClick(combo, Qt::Key_Down); // Yes
            QTest::keyClick(combo, Qt::Key_Down); // No
            // The marker follows the choice while the dialog is still open, before OK or Cancel.
            hiddenAtOnce = !doc.Thescroll[2].Visible;
            QTest::keyClick(combo, Qt::Key_Up); // Yes
            shownAtOnce = doc.Thescroll[2].Visible;
            QTest::keyClick(combo, Qt::Key_Down); // No, then Cancel
            QTest::mouseClick(control<QPushButton>(d, "Cancelbutton"), Qt::LeftButton);
        });
        QVERIFY(hiddenAtOnce);
        QVERIFY(shownAtOnce);
        // Cancel drops the stored choice but does not restore the marker it already hid.
        QVERIFY(!doc.Thescroll[2].Visible); // Cancel does not put it back
        QCOMPARE(doc.CellAttributes[2][SlotScrolling], std::string());

        QString selected;
        showModal(2,
                  [&](Propform *d) { selected = control<QComboBox>(d, "Combo1")->currentText(); });
        // With nothing stored the combo shows Auto again, though the marker stays hidden.
        QCOMPARE(selected, QStringLiteral("Auto"));
        QVERIFY(!doc.Thescroll[2].Visible);
    }

    void browseFillsTheUrlThroughTheDesktop()
    {
        // The first Browse picks a file; the second gets nullopt, which acts as a cancelled file
        // dialog.
        desktop->files = {std::string("/Web/Pages/Index.HTM"), std::nullopt};
        QString afterPick, afterCancel;
        showModal(1, [&](Propform *d) {
            auto *browse = control<QPushButton>(d, "Browserbutton");
            QTest::mouseClick(browse, Qt::LeftButton);
            afterPick = control<QLineEdit>(d, "Entrybox0")->text();
            QTest::mouseClick(browse, Qt::LeftButton);
            afterCancel = control<QLineEdit>(d, "Entrybox0")->text();
        });
        // The URL box gets only the file name, in lower case, and a cancelled pick leaves it
        // unchanged.
        QCOMPARE(afterPick, QStringLiteral("index.htm"));
        QCOMPARE(afterCancel, QStringLiteral("index.htm"));
        // The picked file's folder is remembered in the document and opens the second file dialog.
        QCOMPARE(doc.browseFolder, std::string("/Web/Pages"));
        QCOMPARE(desktop->dialogs.size(), std::size_t(2));
        QCOMPARE(desktop->dialogs[1].initialFolder, std::string("/Web/Pages"));
        // showModal rejects at the end, so the browsed URL is never stored.
        QCOMPARE(doc.CellAttributes[1][SlotUrl], std::string());
    }

    void okSaveWritesEightBitValuesBackByteForByte()
    {
        const mosaica::testing::TempFolder folder("mosaica-propform");
        const std::string file = folder.path("design.spc");
        // A design from a single-byte code page, whose cell 2 was confirmed once before.
        doc.CellAttributes[2]
            = {"caf\xe9.htm", "M\xfcnchen", "", "", "0", "0", "", "1A1", "0", "0", "0"};
        QCOMPARE(WriteSpecFile(doc, file), std::string());
        const auto written = folder.read(file);
        // The bytes must reach the file unchanged, with the slots joined by semicolons.
        QVERIFY(written && written->find("caf\xe9.htm;M\xfcnchen;") != std::string::npos);
        ResetLayout(doc);
        // ResetLayout clears the document so that the values shown below come only from reading
        // the file back.
        QCOMPARE(ReadSpecFile(doc, file), ReadOutcome::Read);

        QString url, name;
        showModal(2, [&](Propform *d) {
            url = control<QLineEdit>(d, "Entrybox0")->text();
            name = control<QLineEdit>(d, "Entrybox1")->text();
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        // The stored bytes are shown to the user as these accented letters.
        QCOMPARE(url, QStringLiteral("caf\u00e9.htm"));
        QCOMPARE(name, QStringLiteral("M\u00fcnchen"));
        QCOMPARE(doc.dirty, 1);
        QCOMPARE(WriteSpecFile(doc, file), std::string());
        // OK on untouched fields must write the very bytes that were read, so the file matches
        // byte for byte.
        QCOMPARE(folder.read(file), written);

        // Typing makes the value new text, stored as UTF-8.
        showModal(2, [&](Propform *d) {
            QTest::keyClicks(control<QLineEdit>(d, "Entrybox1"), QStringLiteral("er"));
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        // The edited name is now stored in UTF-8, while the untouched URL keeps its original byte.
        QCOMPARE(doc.CellAttributes[2][SlotName], std::string("M\xc3\xbcnchener"));
        QCOMPARE(doc.CellAttributes[2][SlotUrl], std::string("caf\xe9.htm"));
    }

    void valuesReachTheGeneratedPage()
    {
        // The border between cells 1 and 2 dragged down; Borders cleared.
        doc.Thecell[1].Height = 3240;
        doc.Thecell[2].Top = 3690;
        doc.Thecell[2].Height = 1080;
        doc.Borderbox = 0;

        showModal(0, [](Propform *d) {
            // Checking Fixed Width on cell 0 fixes its present width, which becomes COLS=290 in
            // the outer frameset.
            QTest::mouseClick(control<QCheckBox>(d, "FixedWidth"), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        showModal(1, [](Propform *d) {
            QTest::keyClicks(control<QLineEdit>(d, "Entrybox3"), QStringLiteral("10"));
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });
        showModal(2, [](Propform *d) {
            QTest::keyClicks(control<QLineEdit>(d, "Entrybox0"), QStringLiteral("news.htm"));
            auto *name = control<QLineEdit>(d, "Entrybox1");
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("main"));
            QTest::keyClicks(control<QLineEdit>(d, "Entrybox2"), QStringLiteral("8"));
            QTest::mouseClick(control<QCheckBox>(d, "Noresizecheck"), Qt::LeftButton);
            // Two Down presses from Auto reach No, giving SCROLLING=NO and hiding cell 2's marker.
            QTest::keyClick(control<QComboBox>(d, "Combo1"), Qt::Key_Down); // Yes
            QTest::keyClick(control<QComboBox>(d, "Combo1"), Qt::Key_Down); // No
            // One Down press from 3D Border reaches Plain Border, which is written as
            // FRAMEBORDER=NO.
            QTest::keyClick(control<QComboBox>(d, "Combo2"), Qt::Key_Down); // Plain Border
            QTest::mouseClick(control<QPushButton>(d, "OKbutton"), Qt::LeftButton);
        });

        BuildHtmlDocument(doc);
        const char *const lines[] = {
            "<HTML>",
            "<HEAD>",
            "<TITLE></TITLE>",
            "</HEAD>",
            "<FRAMESET COLS=290,*>",
            "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO FRAMEBORDER=YES>",
            "<FRAMESET ROWS= 75%,* BORDER=0>",
            "<FRAME SRC=xxxxx.htm NAME=Frame2 SCROLLING=AUTO MARGINHEIGHT= 10 FRAMEBORDER=YES>",
            "<FRAME SRC=news.htm NAME=main NORESIZE  SCROLLING=NO  MARGINWIDTH= 8 FRAMEBORDER=NO>",
            "</FRAMESET>",
            "</FRAMESET>",
            "</HTML>",
        };
        QStringList expected;
        for (const char *line : lines)
            expected.append(QString::fromLatin1(line));
        // The page is built with CRLF line ends; splitting on them compares it line by line.
        QCOMPARE(QString::fromStdString(doc.htmlText).split(QStringLiteral("\r\n")), expected);
        QCOMPARE(doc.dirty, 1);
    }
};

// Creates the QApplication that the widgets, clipboard and modal loops need, then runs every
// private slot as a test.
QTEST_MAIN(PropformTest)
#include "propform_test.moc"
