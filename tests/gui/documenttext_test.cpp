#include "mainwindow/mainform.h"
#include "preview/layoutcanvas.h"
#include "preview/previewwindow.h"
#include "properties/propertiescontroller.h"
#include "properties/propform.h"
#include "specfile/specfile.h"
#include "support/designer.h"
#include "support/layouts.h"
#include "support/tempfolder.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace mosaica;
using namespace mosaica::testing;

/**
 * A design's bytes read as one text in every window: the caption's file name, the design area's
 * cells as a screen reader gets them, the properties dialog, and the preview's frames, warnings
 * and page source. Bytes that are not UTF-8 come from spec files made on Windows-1252 systems.
 */
class DocumentTextTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheSameInEveryWindow_data();
    void readsTheSameInEveryWindow();

private:
    /** The URL and NAME boxes of the properties dialog, shown for the selected cell. */
    static QStringList propertiesBoxes(Designer &d);
};

QStringList DocumentTextTest::propertiesBoxes(Designer &d)
{
    QStringList boxes;
    // The dialog is modal: it is read and cancelled from inside its loop, so nothing waits on it.
    QObject inside;
    QTimer::singleShot(0, &inside, [&] {
        const QPointer<Propform> dialog = d.window.properties().dialog();
        if (!dialog)
            return;
        for (const char *name : {"Entrybox0", "Entrybox1"})
            if (const auto *box = dialog->findChild<QLineEdit *>(QLatin1String(name)))
                boxes << box->text();
        if (dialog->isVisible())
            dialog->reject();
    });
    d.window.properties().show();
    return boxes;
}

void DocumentTextTest::readsTheSameInEveryWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // The page source shows the page as it is: older bytes as they are, UTF-8 as references.
    QTest::addColumn<QString>("inPage");
    QTest::newRow("Windows-1252 letter")
        << QByteArray("Caf\xE9") << QStringLiteral("Caf\u00E9") << QStringLiteral("Caf\u00E9");
    QTest::newRow("Windows-1252 quotes")
        << QByteArray("\x93quotes\x94") << QStringLiteral("\u201Cquotes\u201D")
        << QStringLiteral("\u201Cquotes\u201D");
    QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9") << QStringLiteral("Caf\u00E9")
                           << QStringLiteral("\"Caf&#xE9;\"");
    // One byte that is not UTF-8 makes the whole value Windows-1252.
    QTest::newRow("UTF-8 beside Windows-1252")
        << QByteArray("\xC3\xA9t\xE9") << QStringLiteral("\u00C3\u00A9t\u00E9")
        << QStringLiteral("\u00C3\u00A9t\u00E9");
}

void DocumentTextTest::readsTheSameInEveryWindow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, inPage);
    const std::string value = bytes.toStdString();

    // Cells 0 | 1 over 2. Cell 1 shares cell 0's name and has no page, so warnings name it.
    Document design = workedExampleOne();
    design.CellAttributes[0][SlotUrl] = value + ".htm";
    design.CellAttributes[0][SlotName] = value;
    design.CellAttributes[1][SlotName] = value;
    TempFolder folder;
    const std::string file = folder.path(value + ".spc");
    TempFolder::put(file, specFileText(design));

    Designer d;
    d.show();
    d.window.openFileWhenShown(file);
    QTRY_COMPARE(d.doc().lastCell, 2);
    QCOMPARE(d.doc().CellAttributes[0][SlotName], value);

    QCOMPARE(d.window.windowTitle(),
             QString::fromLatin1(ProductCaption) + QStringLiteral("  ")
                 + pathToQt(folder.folder().string()) + QLatin1Char('/') + shown
                 + QStringLiteral(".spc"));

    QLabel *cell = d.window.cellWidget(0);
    QCOMPARE(cell->accessibleName(), shown);
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(cell);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), shown);
    const QString description = reader->text(QAccessible::Description);
    QVERIFY2(description.startsWith(QStringLiteral("Source ") + shown + QStringLiteral(".htm, ")),
             qPrintable(description));

    d.doc().selectedCell = 0;
    QCOMPARE(propertiesBoxes(d), QStringList({shown + QStringLiteral(".htm"), shown}));

    d.action("mnuPreview")->trigger();
    const PreviewWindow *preview = d.window.previewWindow();
    QVERIFY(preview);
    QCOMPARE(preview->canvas()->rects().size(), std::size_t(3));
    QCOMPARE(preview->canvas()->frameLabel(0).mid(0, 2),
             QStringList({shown, shown + QStringLiteral(".htm")}));
    QCOMPARE(preview->canvas()->frameLabel(1).first(), shown);
    QStringList warnings;
    for (int i = 0; i < preview->warningList()->count(); ++i)
        warnings << preview->warningList()->item(i)->text();
    for (const QString &warning :
         {QStringLiteral("Frame \"%1\" still has the placeholder source xxxxx.htm."),
          QStringLiteral("2 frames share the name \"%1\", so a link can reach only one of them.")})
        QVERIFY2(warnings.contains(warning.arg(shown)),
                 qPrintable(warnings.join(QLatin1Char('\n'))));
    const QString source = preview->sourceView()->toPlainText();
    QVERIFY2(source.contains(QStringLiteral("NAME=") + inPage), qPrintable(source));
}

QTEST_MAIN(DocumentTextTest)
#include "documenttext_test.moc"
