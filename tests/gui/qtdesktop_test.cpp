/*
 * Tests the Qt side of the desktop, case by case. buildMessageBox turns the core's button and icon
 * choices into a QMessageBox. qtNameFilter turns a FileFilter into a Qt name-filter string.
 * QtDesktop::processEvents carries the document's captions onto the window, and setScreenPointer
 * drives the application override cursor. A Mainform built without a desktop asks its questions
 * through a real Qt message box. Each _data function adds its columns in the order that the
 * matching test's QFETCH lines read them.
 */
#include "mainwindow/mainform.h"
#include "mainwindow/qtdesktop.h"
#include "model/desktop.h"
#include "qtcommon/qtstrings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace mosaica;

// These declarations let the core's enums be stored as QTest data columns and read back by QFETCH.
Q_DECLARE_METATYPE(mosaica::MessageButtons)
Q_DECLARE_METATYPE(mosaica::MessageIcon)

/** The running program's desktop: the message boxes it builds, its file filters, its pointer. */
class QtDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void builtMessageBoxes_data();
    void builtMessageBoxes();
    void fileFilters_data();
    void fileFilters();
    void redrawsTheWindowAndSetsTheScreenPointer();
    void windowBuiltWithoutADesktopAsksThroughQt();
};

void QtDesktopTest::builtMessageBoxes_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<int>("expectedIcon");
    QTest::addColumn<QString>("expectedTitle");
    // Yes, No and Cancel: Yes is the default, Cancel the escape, and the core's Question icon
    // stays Question.
    QTest::newRow("question") << MessageButtons::YesNoCancel << MessageIcon::Question << "Clear"
                              << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                              << int(QMessageBox::Yes) << int(QMessageBox::Cancel)
                              << int(QMessageBox::Question) << "Clear";
    // The core's Exclamation icon comes out as QMessageBox::Warning.
    QTest::newRow("overwrite") << MessageButtons::OkCancel << MessageIcon::Exclamation
                               << "Please Note" << int(QMessageBox::Ok | QMessageBox::Cancel)
                               << int(QMessageBox::Ok) << int(QMessageBox::Cancel)
                               << int(QMessageBox::Warning) << "Please Note";
    // With Ok alone, Ok is both the default and the escape button, and MessageIcon::None gives
    // NoIcon.
    QTest::newRow("hint") << MessageButtons::Ok << MessageIcon::None << "Mosaica"
                          << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                          << int(QMessageBox::NoIcon) << "Mosaica";
    // An empty title is replaced by "Mosaica" as the window title.
    QTest::newRow("untitled") << MessageButtons::Ok << MessageIcon::Exclamation << ""
                              << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                              << int(QMessageBox::Ok) << int(QMessageBox::Warning) << "Mosaica";
}

void QtDesktopTest::builtMessageBoxes()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, title);
    QFETCH(int, expectedButtons);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(int, expectedIcon);
    QFETCH(QString, expectedTitle);
    const std::string text = "First line.  Second sentence.\r\nNext line";
    const auto box = buildMessageBox(text, buttons, icon, fromQt(title));
    QCOMPARE(int(box->standardButtons()), expectedButtons);
    // Checked first, so that a box without a default button fails on its own line.
    QVERIFY(box->defaultButton());
    QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
    QCOMPARE(int(box->standardButton(box->escapeButton())), escapeButton);
    QCOMPARE(int(box->icon()), expectedIcon);
    QCOMPARE(box->windowTitle(), expectedTitle);
    QCOMPARE(box->text(), QStringLiteral("First line.  Second sentence.\nNext line"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // The box is only built here, not shown.
    QVERIFY(!box->isVisible());
}

void QtDesktopTest::fileFilters_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spec files") << "Specs (*.spc)"
                                << "*.spc"
                                << "Specs (*.spc)";
    QTest::newRow("spec files to open") << "Spec Files (*.spc)"
                                        << "*.spc"
                                        << "Spec Files (*.spc)";
    // The description's own "(*.*)" is rewritten, and "*.*" becomes "*".
    QTest::newRow("every file") << "All Files (*.*)"
                                << "*.*"
                                << "All Files (*)";
    // The missing closing bracket and the missing space before the bracket are both supplied.
    QTest::newRow("bracket missing") << "All Files(*.*"
                                     << "*.*"
                                     << "All Files (*)";
    QTest::newRow("html, bracket missing") << "HTML(*.htm"
                                           << "*.htm"
                                           << "HTML (*.htm)";
    QTest::newRow("web pages") << "Web Pages (*.html)"
                               << "*.html"
                               << "Web Pages (*.html)";
    // A description that is nothing but the pattern is left as it is.
    QTest::newRow("pattern alone") << "*.spc"
                                   << "*.spc"
                                   << "*.spc";
    // With no description, the bare pattern is the whole filter.
    QTest::newRow("no description") << ""
                                    << "*.htm"
                                    << "*.htm";
    // Semicolon-separated patterns become space-separated inside one bracket.
    QTest::newRow("two patterns") << "Pages"
                                  << "*.htm;*.html"
                                  << "Pages (*.htm *.html)";
    // An empty pattern becomes "*".
    QTest::newRow("no pattern") << "Anything"
                                << ""
                                << "Anything (*)";
}

void QtDesktopTest::fileFilters()
{
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(qtNameFilter(FileFilter {fromQt(description), fromQt(pattern)}), expected);
}

void QtDesktopTest::redrawsTheWindowAndSetsTheScreenPointer()
{
    Mainform window;
    QtDesktop desktop(window);
    window.document().caption = std::string(ProductCaption) + "  /tmp/a.spc";
    window.document().Thecell[0].Caption.clear();
    // A single processEvents call must bring the document's caption to the window title and the
    // cell's empty caption to cell 0's label.
    desktop.processEvents();
    QCOMPARE(window.windowTitle(),
             QString::fromLatin1(ProductCaption) + QStringLiteral("  /tmp/a.spc"));
    QVERIFY(window.cellWidget(0)->text().isEmpty());

    // Two Hourglass calls, then one Default, must leave no override cursor. So repeated Hourglass
    // calls may not stack cursors that a single restore would leave behind.
    desktop.setScreenPointer(PointerShape::Hourglass);
    desktop.setScreenPointer(PointerShape::Hourglass);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.setScreenPointer(PointerShape::Default);
    QVERIFY(!QApplication::overrideCursor());
    // A Default call when no override is set must still leave none.
    desktop.setScreenPointer(PointerShape::Default);
    QVERIFY(!QApplication::overrideCursor());
}

void QtDesktopTest::windowBuiltWithoutADesktopAsksThroughQt()
{
    Mainform window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *parent = nullptr;
    QString text;
    // Triggering the action blocks in the modal box's own event loop. The zero-delay timer fires
    // inside that loop, records the active modal box's parent and text, and accepts it so that
    // trigger() returns.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        parent = box->parentWidget();
        text = box->text();
        box->accept();
    });
    window.findChild<QAction *>(QStringLiteral("mnuResize"))->trigger();
    // The box must be parented to the window it was asked from.
    QCOMPARE(parent, static_cast<QWidget *>(&window));
    QVERIFY(text.startsWith(QStringLiteral("The cells can be re-sized by drag action.")));
}

QTEST_MAIN(QtDesktopTest)
#include "qtdesktop_test.moc"
