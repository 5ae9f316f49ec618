#include "mainwindow/helpviewer.h"
#include "mainwindow/mainform.h"
#include "support/designer.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace mosaica;
using namespace mosaica::testing;

/** F1 and Help › Help: the help viewer, a missing help file, the help file's coverage. */
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void helpOpensTheHelpFile();
    void missingHelpFileIsReported();
    void helpFileCoversEveryCommand();
};

void HelpTest::helpOpensTheHelpFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("designer.hlp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>Splitting</h1><p>Cells split in two.</p></body></html>");
    file.close();

    Designer d;
    d.show();
    d.window.setHelpFile(path);
    QTest::keyClick(&d.window, Qt::Key_F1);
    HelpViewer *viewer = d.window.helpViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Cells split in two.")));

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
    QCOMPARE(d.desktop.boxes.size(), std::size_t(1));
    QCOMPARE(toQt(d.desktop.boxes[0].text),
             QStringLiteral("The help file %1 could not be opened.").arg(path));
    QCOMPARE(d.desktop.boxes[0].buttons, MessageButtons::Ok);
    QCOMPARE(d.desktop.boxes[0].icon, MessageIcon::Exclamation);
    QCOMPARE(d.desktop.boxes[0].title, std::string("Mosaica"));
}

void HelpTest::helpFileCoversEveryCommand()
{
    QFile file(QStringLiteral(MOSAICA_SOURCE_DIR "/mainwindow/mosaica.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    Designer d;
    const auto actions = d.window.findChildren<QAction *>();
    int entries = 0;
    for (const QAction *action : actions) {
        if (!action->objectName().startsWith(QStringLiteral("mnu")))
            continue;
        ++entries;
        QString caption = action->text().remove(QLatin1Char('&'));
        QVERIFY2(help.contains(caption), qPrintable(caption));
        const QString keys = action->shortcut().toString();
        QVERIFY2(keys.isEmpty() || help.contains(keys), qPrintable(keys));
    }
    QCOMPARE(entries, 16);
    QVERIFY(help.contains(QStringLiteral("F1")));

    HelpViewer viewer;
    QVERIFY(viewer.openFile(file.fileName()));
    QCOMPARE(viewer.browser()->documentTitle(), QStringLiteral("Mosaica Help"));
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
