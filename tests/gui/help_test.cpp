/*
 * Tests the help viewer that the main window owns, mostly through a Designer harness whose desktop
 * records every message box it is asked to show in boxes. Most tests write a small HTML file with
 * writeHelpFile, point the window at it with setHelpFile, and open help with F1 or the mnuHelp
 * action. They then inspect the single HelpViewer the window keeps. Other tests check that the
 * shipped help file names every mnu command, that F1 works from inside a modal dialog or hint box,
 * and that the viewer's transient parent follows the window F1 was pressed in.
 */
#include "export/htmlexport.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/mainform.h"
#include "model/split.h"
#include "preview/previewwindow.h"
#include "properties/propertiescontroller.h"
#include "properties/propform.h"
#include "support/designer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

using namespace mosaica;
using namespace mosaica::testing;

/**
 * F1 and Help › Help: the help viewer, a missing help file, the help file's coverage, F1 in the
 * properties dialog.
 */
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void helpOpensTheHelpFile();
    void missingHelpFileIsReported();
    void helpFileCoversEveryCommand();
    void f1InThePropertiesDialogOpensAUsableHelp_data();
    void f1InThePropertiesDialogOpensAUsableHelp();
    void f1AgainKeepsThePageAndTheHelpFollowsItsOwner();
    void f1InAHintBoxOpensTheHelpAboveIt();

private:
    /** Writes a help file of that text into the folder; its path. */
    static QString writeHelpFile(const QTemporaryDir &folder, const char *html);
    /** Clicks the help window's Close button through its window, as a user would. */
    static void clickClose(HelpViewer *viewer);
};

QString HelpTest::writeHelpFile(const QTemporaryDir &folder, const char *html)
{
    // The file is always named designer.hlp. Any failure ends the whole run through qFatal: an
    // invalid folder, a file that cannot be opened, or a failed write.
    const QString path = folder.filePath(QStringLiteral("designer.hlp"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(html) < 0)
        qFatal("cannot write the help file %s", qPrintable(path));
    return path;
}

void HelpTest::helpOpensTheHelpFile()
{
    QTemporaryDir folder;
    const QString path = writeHelpFile(
        folder, "<html><body><h1>Splitting</h1><p>Cells split in two.</p></body></html>");

    Designer d;
    d.show();
    d.window.setHelpFile(path);
    QTest::keyClick(&d.window, Qt::Key_F1);
    HelpViewer *viewer = d.window.helpViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Cells split in two.")));

    // The comparison after the menu action shows that close keeps the viewer: the action reopens
    // the same object instead of making a new one, and asks for no message box.
    viewer->close();
    d.action("mnuHelp")->trigger();
    QCOMPARE(d.window.helpViewer(), viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(d.desktop.boxes.size(), std::size_t(0));
}

void HelpTest::missingHelpFileIsReported()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing.hlp"));
    Designer d;
    d.show();
    d.window.setHelpFile(path);
    d.action("mnuHelp")->trigger();
    QVERIFY(!d.window.helpViewer());
    // The expected box carries the full path in its text, a single Ok button, the exclamation icon
    // and the application name as its title.
    const AskedBox box {"The help file " + path.toStdString() + " could not be opened.",
                        MessageButtons::Ok,
                        MessageIcon::Exclamation,
                        "Mosaica"};
    QCOMPARE(d.desktop.boxes, std::vector<AskedBox> {box});
}

void HelpTest::helpFileCoversEveryCommand()
{
    // Reads the help file shipped in the source tree, not a temporary one.
    QFile file(QStringLiteral(MOSAICA_SOURCE_DIR "/../data/mosaica.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    Designer d;
    const auto actions = d.window.findChildren<QAction *>();
    int entries = 0;
    // Only actions whose object name starts with mnu count as menu commands, and each one's
    // caption and shortcut text (when it has one) must appear in the help text.
    for (const QAction *action : actions) {
        if (!action->objectName().startsWith(QStringLiteral("mnu")))
            continue;
        ++entries;
        // The accelerator marker is dropped, so a caption such as Create &HTML Document is
        // searched for as Create HTML Document.
        QString caption = action->text().remove(QLatin1Char('&'));
        QVERIFY2(help.contains(caption), qPrintable(caption));
        const QString keys = action->shortcut().toString();
        QVERIFY2(keys.isEmpty() || help.contains(keys), qPrintable(keys));
    }
    // A command added or removed changes this count and fails the test until the help and the
    // number are updated together.
    QCOMPARE(entries, 17);
    QVERIFY(help.contains(QStringLiteral("F1")));
    // The Borders line names the BORDER value the page carries.
    Document doc = d.window.document();
    // Generates a page from a copy of the window's document with Borderbox set and one column
    // split, so the help can be checked against real output.
    doc.Borderbox = 1;
    SplitCell(doc, d.desktop, ColumnSplit);
    BuildHtmlDocument(doc);
    const qsizetype border = toQt(doc.htmlText).indexOf(QStringLiteral("BORDER="));
    QVERIFY(border >= 0);
    // BORDER= is seven characters, so the eight taken include one character of the value, and the
    // help must quote that text in parentheses.
    QVERIFY(help.contains(QLatin1Char('(') + toQt(doc.htmlText).mid(border, 8) + QLatin1Char(')')));

    // A fresh viewer must load the shipped file, and its document title comes from the page's HTML
    // title.
    HelpViewer viewer;
    QVERIFY(viewer.openFile(file.fileName()));
    QCOMPARE(viewer.browser()->documentTitle(), QStringLiteral("Mosaica Help"));
}

void HelpTest::clickClose(HelpViewer *viewer)
{
    QPushButton *close = nullptr;
    // The last push button labelled Close is used; the test fails if there is none.
    for (QPushButton *button : viewer->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Close"))
            close = button;
    QVERIFY(close);
    // The click goes to the window handle and not straight to the widget, so it passes through the
    // window system's delivery path, where a modal dialog's blocking applies. mapTo the viewer
    // gives the button centre in the viewer's own coordinates.
    QTest::mouseClick(
        viewer->windowHandle(), Qt::LeftButton, {}, close->mapTo(viewer, close->rect().center()));
}

void HelpTest::f1InThePropertiesDialogOpensAUsableHelp_data()
{
    QTest::addColumn<bool>("helpOpenBefore");
    QTest::newRow("help not yet open") << false;
    QTest::newRow("help already open above the window") << true;
}

void HelpTest::f1InThePropertiesDialogOpensAUsableHelp()
{
    // Runs once with no help open, and once with the help already open above the main window
    // before the dialog appears.
    QFETCH(bool, helpOpenBefore);
    QTemporaryDir folder;
    const QString path
        = writeHelpFile(folder, "<html><body><p>Frame properties.</p></body></html>");

    Designer d;
    d.show();
    d.window.setHelpFile(path);
    if (helpOpenBefore)
        QTest::keyClick(d.window.windowHandle(), Qt::Key_F1);

    bool helpWasUsable = false;
    // properties().show() runs the modal dialog and returns only when it ends, so the checks run
    // from a timer posted before it.
    QTimer::singleShot(0, &d.window, [&] {
        Propform *dialog = d.window.properties().dialog();
        QVERIFY(dialog && dialog->isModal());
        // If a QVERIFY returns early, the guard still rejects the dialog, so show() returns and
        // the test cannot hang.
        const auto endDialog = qScopeGuard([dialog] { dialog->reject(); }); // even on a failure
        dialog->activateWindow();
        // The F1 has to reach the dialog's own window, so the test waits until the window system
        // has given it the focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
        HelpViewer *viewer = d.window.helpViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Frame properties.")));
        // The modal dialog blocks every window but its own: the help must take a click.
        clickClose(viewer);
        // Usable means the click reached the viewer and hid it despite the modal dialog.
        helpWasUsable = !viewer->isVisible();
    });
    d.window.properties().show();
    QVERIFY(helpWasUsable);
    QCOMPARE(d.desktop.boxes.size(), std::size_t(0));

    // Back at the main window, F1 opens the same help window above it.
    d.window.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), d.window.windowHandle());
    QTest::keyClick(d.window.windowHandle(), Qt::Key_F1);
    HelpViewer *viewer = d.window.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    // The same viewer is now placed above the main window, the window that received this F1.
    QCOMPARE(viewer->windowHandle()->transientParent(), d.window.windowHandle());
    clickClose(viewer);
    QVERIFY(!viewer->isVisible());
}

// The viewer is first moved to an anchor inside the page. F1 pressed later in another window must
// keep that page and only change the window the viewer sits above.
void HelpTest::f1AgainKeepsThePageAndTheHelpFollowsItsOwner()
{
    QTemporaryDir folder;
    const QString path = writeHelpFile(
        folder, "<html><body><p>Contents.</p><h2><a name=\"keys\"></a>Keys</h2></body></html>");
    Designer d;
    d.show();
    d.window.setHelpFile(path);
    QTest::keyClick(d.window.windowHandle(), Qt::Key_F1);
    HelpViewer *viewer = d.window.helpViewer();
    QVERIFY(viewer);
    // The source with its keys fragment is kept so it can be compared after each later F1.
    QUrl page = QUrl::fromLocalFile(path);
    page.setFragment(QStringLiteral("keys"));
    viewer->browser()->setSource(page);

    // Back in the main window (the help took the keyboard), F5 opens the preview; F1 from there
    // shows the same page, now above the preview.
    d.window.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), d.window.windowHandle());
    QTest::keyClick(d.window.windowHandle(), Qt::Key_F5);
    QWidget *preview = d.window.previewWindow();
    QVERIFY(preview && preview->isVisible());
    preview->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), preview->windowHandle());
    QTest::keyClick(preview->windowHandle(), Qt::Key_F1);
    QCOMPARE(viewer->browser()->source(), page);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowHandle()->transientParent(), preview->windowHandle());
    // A dialog-type window is the kind window managers keep above its owner.
    QCOMPARE(viewer->windowHandle()->type(), Qt::Dialog);

    // The preview closes: the help stays, above the main window again.
    preview->close();
    // Closing the preview changes the transient parent only after events are processed, hence the
    // retrying compare.
    QTRY_COMPARE(viewer->windowHandle()->transientParent(), d.window.windowHandle());
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->browser()->source(), page);
}

void HelpTest::f1InAHintBoxOpensTheHelpAboveIt()
{
    QTemporaryDir folder;
    const QString path = writeHelpFile(folder, "<html><body><p>Hints.</p></body></html>");
    // A bare Mainform without a Designer, so triggering mnuProperties leads to a real modal box
    // that the timer finds as the active modal widget.
    Mainform window; // its own Qt desktop, whose boxes are real
    window.setHelpFile(path);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    bool helpAboveTheBox = false;
    QTimer::singleShot(0, &window, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        const auto endBox = qScopeGuard([box] { box->close(); }); // even on a failure
        QTRY_COMPARE(QGuiApplication::focusWindow(), box->windowHandle());
        QTest::keyClick(box->windowHandle(), Qt::Key_F1);
        HelpViewer *viewer = window.helpViewer();
        QVERIFY(viewer && viewer->isVisible());
        // The result is stored in a flag because a failed QVERIFY inside the lambda would only
        // leave the lambda. The test checks the flag once trigger has returned.
        helpAboveTheBox = viewer->windowHandle()->transientParent() == box->windowHandle();
    });
    window.findChild<QAction *>(QStringLiteral("mnuProperties"))->trigger();
    QVERIFY(helpAboveTheBox);
    // The box is answered: the keyboard is back in the main window.
    QTRY_VERIFY(window.isActiveWindow());
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
