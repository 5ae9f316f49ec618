/*
 * Tests the Create HTML Document command, driven by Ctrl+H, with a FakeDesktop that records the
 * file dialogs and boxes it is asked for and answers each file dialog from its files list. init
 * creates a fresh temporary folder, fake desktop and visible window for every test function.
 * cleanup tears them down window first, since the window was built on a reference to the desktop.
 * The tests check the menu entry, the exact bytes written after a save, and that a cancelled
 * dialog writes nothing.
 */
#include "mainwindow/mainform.h"
#include "model/split.h"
#include "support/fakedesktop.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

class HtmlCommandTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeDesktop> desktop;
    std::unique_ptr<Mainform> window;
    std::unique_ptr<QTemporaryDir> folder;

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing output fails the
        // comparison instead of aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void pressCtrlH()
    {
        // Key clicks go to the active window, so the window is activated and awaited before Ctrl+H
        // is sent.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        desktop = std::make_unique<FakeDesktop>();
        window = std::make_unique<Mainform>(*desktop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup()
    {
        // The window goes first because it holds a reference to the desktop, and the folder last,
        // so nothing written into it is still in use.
        window.reset();
        desktop.reset();
        folder.reset();
    }

    void menuEntry()
    {
        auto *action = window->findChild<QAction *>(QStringLiteral("mnuHTML"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Create &HTML Document"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    }

    void ctrlHWritesThePage()
    {
        Document &doc = window->document();
        doc.selectedCell = 0;
        // Splitting cell 0 into columns gives cells 0 and 1. Cell 1 gets a URL with a space, which
        // the expected output shows in quotes, while the untouched cell keeps the unquoted
        // xxxxx.htm.
        SplitCell(doc, *desktop, ColumnSplit);
        doc.CellAttributes[1][SlotUrl] = "my page.htm";
        window->syncView();
        const Document before = doc;
        desktop->calls.clear();

        // The chosen name has no extension; the file expected on disk is that name plus .htm.
        const QString chosen = folder->filePath(QStringLiteral("page"));
        desktop->files.push_back(chosen.toStdString());
        pressCtrlH();

        QCOMPARE(desktop->dialogs.size(), std::size_t(1));
        // One dialog, offered three filters.
        QCOMPARE(desktop->dialogs[0].filters.size(), std::size_t(3));
        QCOMPARE(desktop->unexpected, 0);
        QVERIFY(desktop->boxes.empty());
        // Exact bytes, including the CRLF line ends and the two spaces before FRAMEBORDER.
        const QByteArray expected = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n"
                                    "<FRAMESET COLS= 50%,* BORDER=5>\r\n"
                                    "<FRAME SRC=xxxxx.htm NAME=Frame1 SCROLLING=AUTO  "
                                    "FRAMEBORDER=YES>\r\n"
                                    "<FRAME SRC=\"my page.htm\" NAME=Frame2 SCROLLING=AUTO  "
                                    "FRAMEBORDER=YES>\r\n"
                                    "</FRAMESET>\r\n"
                                    "</HTML>\r\n";
        QCOMPARE(readAll(chosen + QStringLiteral(".htm")), expected);

        // Only the generated texts and the dialog's file name change; the design stays unsaved.
        QCOMPARE(doc.htmlFileName, (chosen + QStringLiteral(".htm")).toStdString());
        // A copy of the document with the three generated fields restored must equal the snapshot,
        // so every other field, dirty included, is untouched.
        Document unchanged = doc;
        unchanged.htmlText = before.htmlText;
        unchanged.workSkeleton = before.workSkeleton;
        unchanged.htmlFileName = before.htmlFileName;
        QVERIFY(unchanged == before);
        // dirty is still 1 from the split made before the command, and the window title is
        // unchanged.
        QCOMPARE(doc.dirty, 1);
        QCOMPARE(window->windowTitle(), QString::fromStdString(before.caption));
    }

    void cancelWritesNothing()
    {
        // A nullopt answer is a cancelled dialog.
        desktop->files.push_back(std::nullopt);
        pressCtrlH();
        QCOMPARE(desktop->dialogs.size(), std::size_t(1));
        QVERIFY(desktop->boxes.empty());
        QVERIFY(QDir(folder->path()).isEmpty());
        // The document was generated all the same.
        QVERIFY(window->document().htmlText.ends_with("</HTML>"));
    }
};

QTEST_MAIN(HtmlCommandTest)
#include "htmlcommand_test.moc"
