/*
 * Drives the real Qt file dialogs through QtDesktop::fileDialog and checks what they leave behind
 * and what title they show. fileDialog blocks in the dialog's modal loop, so each test posts a
 * zero-delay timer first; the timer finds the dialog as the active modal widget and rejects it.
 * initTestCase runs first and sets XDG_CONFIG_HOME to a temporary folder. Both tests then use that
 * folder as the dialog's starting folder, and the data-driven test checks that neither the folder
 * nor Qt's QtProject user settings store gained a file.
 */
#include "mainwindow/mainform.h"
#include "mainwindow/qtdesktop.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace mosaica;

class FileDialogTest : public QObject
{
    Q_OBJECT

private:
    // Temporary folder used as XDG_CONFIG_HOME and as each dialog's initial folder; it is kept for
    // the whole run so the variable keeps naming an existing folder.
    std::unique_ptr<mosaica::testing::TempFolder> config;

private slots:
    void initTestCase()
    {
        // Where a settings file of the user would go, before anything asks Qt for it.
        config = std::make_unique<mosaica::testing::TempFolder>("mosaica-config");
        // Set once in initTestCase, so every test function runs with this configuration home.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config->folder().string()));
    }

    void dialogsLeaveNoSettingsFile_data()
    {
        // The kind travels as a plain int and is cast back to FileDialogKind in the test.
        QTest::addColumn<int>("kind");
        QTest::newRow("open") << int(FileDialogKind::Open);
        QTest::newRow("save") << int(FileDialogKind::Save);
    }

    void dialogsLeaveNoSettingsFile()
    {
        QFETCH(int, kind);
        Mainform window;
        QtDesktop desktop(window);
        FileDialogRequest request;
        request.kind = FileDialogKind(kind);
        request.filters = {{"Specs (*.spc)", "*.spc"}};
        request.initialFolder = config->folder().string();
        bool closed = false;
        // The timer fires only after fileDialog has entered the dialog's modal loop. A failed
        // QVERIFY here returns only from the lambda, so closed stays false and the check after
        // fileDialog reports it.
        QTimer::singleShot(0, this, [&closed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->reject();
            closed = true;
        });
        // A rejected dialog must yield an empty optional, not a path.
        QCOMPARE(desktop.fileDialog(request), std::optional<std::string>());
        QVERIFY(closed);

        // Neither the temporary configuration folder nor Qt's QtProject user settings file may
        // exist after the dialog; on failure the store's path is printed.
        QCOMPARE(config->entries(), std::vector<std::string>());
        const QString store
            = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
        QVERIFY2(!QFileInfo::exists(store), qPrintable(store));
    }

    // A dialog the core titles (File > Import) shows that title; the others keep Qt's own.
    void dialogsShowTheTitleAskedFor()
    {
        Mainform window;
        QtDesktop desktop(window);
        // Each call opens one dialog, reads its window title from inside the timer and rejects it;
        // called with {} the request carries an empty title.
        const auto shownTitle = [&](const std::string &title) {
            FileDialogRequest request;
            request.initialFolder = config->folder().string();
            request.title = title;
            QString shown;
            QTimer::singleShot(0, this, [&shown] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                shown = dialog->windowTitle();
                dialog->reject();
            });
            desktop.fileDialog(request);
            return shown;
        };
        QCOMPARE(shownTitle("Import HTML Frameset"), QStringLiteral("Import HTML Frameset"));
        // With no title asked for, the dialog still shows some non-empty title of its own,
        // different from the requested one.
        const QString own = shownTitle({});
        QVERIFY(!own.isEmpty());
        QVERIFY(own != QStringLiteral("Import HTML Frameset"));
    }
};

QTEST_MAIN(FileDialogTest)
#include "filedialog_test.moc"
