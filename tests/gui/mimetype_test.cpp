#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

/**
 * The spec file type as Qt's MIME database tells it, once data/mosaica-mime.xml is installed
 * into one database with the shared one, as the package puts it: by name against the PKCS#7
 * type that claims *.spc too, and by content.
 */
class MimeTypeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void detects_data();
    void detects();

private:
    QTemporaryDir m_dir;
};

void MimeTypeTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString packages = m_dir.filePath(QStringLiteral("share/mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                        packages + QStringLiteral("/freedesktop.org.xml")));
    QVERIFY(QFile::copy(QStringLiteral(MOSAICA_SOURCE_DIR "/../data/mosaica-mime.xml"),
                        packages + QStringLiteral("/org.mosaica.Mosaica.xml")));
    QProcess update;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_dir.filePath(QStringLiteral("share")));
    update.setProcessEnvironment(environment); // else it warns that the folder is not searched
    update.start(QStringLiteral("update-mime-database"),
                 {m_dir.filePath(QStringLiteral("share/mime"))});
    QVERIFY2(update.waitForFinished(60000), "update-mime-database did not finish");
    QCOMPARE(update.exitCode(), 0);
    // Nothing has asked the MIME database yet, so it reads only this one.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("none")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("share")).toLocal8Bit());
}

void MimeTypeTest::detects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");

    QFile design(QStringLiteral(MOSAICA_TEST_DATA "/spec/frames/design.spc"));
    QVERIFY(design.open(QIODevice::ReadOnly));
    const QByteArray split = design.readAll();
    QFile page(QStringLiteral(MOSAICA_TEST_DATA "/spec/frames/page.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    const QString spec = QStringLiteral("application/x-mosaica-spec");

    QTest::newRow("only the name") << "notes.spc" << QByteArray("notes\n") << spec;
    QTest::newRow("a design by name") << "design.spc" << split << spec;
    QTest::newRow("only the content") << "design" << split << spec;
    QTest::newRow("an unsplit design by content")
        << "unsplit.dat" << QByteArray("\r\n***\r\n0;450;8715;4320;0;5460;690;2805;False;\r\n")
        << spec;
    QTest::newRow("a page") << "page" << html << QStringLiteral("text/html");
    QTest::newRow("plain text") << "notes.txt" << QByteArray("notes\n")
                                << QStringLiteral("text/plain");
}

void MimeTypeTest::detects()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), type);
}

QTEST_MAIN(MimeTypeTest)
#include "mimetype_test.moc"
