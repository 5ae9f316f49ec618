/*
 * Tests command-line parsing, opening the design named on the command line, and the window icon.
 * parse turns byte arguments into an argv and calls parseCommandLine. The data-driven arguments
 * test checks the action, file and problem it reports. openingFromTheArgument builds a Mainform on
 * a FakeDesktop and compares the state after the delayed open with a separate reading of the same
 * file, or with the boxes the core's open shows. windowIconIsTheProductIcon checks the icon's
 * sizes and two pixel colours.
 */
#include "commands/filecommands.h"
#include "mainwindow/appicon.h"
#include "mainwindow/commandline.h"
#include "mainwindow/mainform.h"
#include "mainwindow/qtdesktop.h"
#include "specfile/specfile.h"
#include "support/designer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::AskedBox;
using mosaica::testing::boxesAsked;
using mosaica::testing::FakeDesktop;

// QTest data columns need a registered metatype, so Action must be declared before
// addColumn<Action> can use it.
Q_DECLARE_METATYPE(mosaica::CommandLine::Action)

namespace {

// The data folder comes from the build's MOSAICA_TEST_DATA macro, joined with /spec at compile
// time.
const QString DataFolder = QStringLiteral(MOSAICA_TEST_DATA "/spec");

// "mosaica" goes first as the program name, as argv[0] would be. The c_str pointers stay valid
// because bytes is not changed after they are taken.
CommandLine parse(const QByteArrayList &args)
{
    std::vector<std::string> bytes {"mosaica"};
    for (const QByteArray &arg : args)
        bytes.push_back(arg.toStdString());
    std::vector<const char *> argv;
    for (const std::string &arg : bytes)
        argv.push_back(arg.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

/** The document a spec file gives when it is read on its own. */
Document readAlone(const QString &path)
{
    // The layout is reset first so that the reading starts from the same empty design the window
    // starts with. The read's result is ignored because only rows that succeed use this document.
    Document doc;
    ResetLayout(doc);
    (void)ReadSpecFile(doc, path.toStdString());
    return doc;
}

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void openingFromTheArgument_data();
    void openingFromTheArgument();
    void windowIconIsTheProductIcon();
};

// Each row gives the arguments after the program name and the expected action, file and problem.
// Qt's own options are skipped along with their values, even a value like "--version". After "--",
// and for a lone "-", an argument is taken as a file name. An unknown option, a second design or
// an empty name is an Error.
void CommandLineTest::arguments_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("problem");
    const auto row = [](const char *name,
                        const QByteArrayList &args,
                        Action action,
                        const QByteArray &file = {},
                        const QByteArray &problem = {}) {
        QTest::newRow(name) << args << action << file << problem;
    };

    row("nothing", {}, Action::Run);
    row("a design", {"site.spc"}, Action::Run, "site.spc");
    row("--help", {"--help"}, Action::Help);
    row("-h after a design", {"site.spc", "-h"}, Action::Help);
    row("--version", {"--version"}, Action::Version);
    row("Qt option and its value", {"-platform", "offscreen", "site.spc"}, Action::Run, "site.spc");
    row("Qt option with two dashes", {"--style", "fusion", "site.spc"}, Action::Run, "site.spc");
    row("Qt option joined to its value", {"-style=fusion", "site.spc"}, Action::Run, "site.spc");
    row("Qt flag", {"site.spc", "-reverse"}, Action::Run, "site.spc");
    row("a Qt value that looks like an option",
        {"-qwindowtitle", "--version", "site.spc"},
        Action::Run,
        "site.spc");
    row("a design after --", {"--", "--odd.spc"}, Action::Run, "--odd.spc");
    row("a lone dash is a name", {"-"}, Action::Run, "-");
    row("unknown option",
        {"--frobnicate", "site.spc"},
        Action::Error,
        {},
        "unknown option --frobnicate");
    row("unknown short option", {"-x"}, Action::Error, {}, "unknown option -x");
    row("two designs",
        {"a.spc", "b.spc"},
        Action::Error,
        {},
        "only one spec file can be opened, but b.spc is a second one");
    row("an empty name", {""}, Action::Error, {}, "an empty file name was given");
}

void CommandLineTest::arguments()
{
    QFETCH(QByteArrayList, args);
    QFETCH(CommandLine::Action, action);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, problem);
    const CommandLine parsed = parse(args);
    QCOMPARE(parsed.action, action);
    QCOMPARE(QByteArray::fromStdString(parsed.file), file);
    QCOMPARE(QByteArray::fromStdString(parsed.problem), problem);
}

// Only the good design is expected to be read. An invalid spec file, a page that is not a spec
// file and a missing path each must leave the empty design and show one box.
void CommandLineTest::openingFromTheArgument_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("read");

    const QString good = DataFolder + QStringLiteral("/frames/design.spc");
    const QString invalid = DataFolder + QStringLiteral("/reject/cut-in-attributes.spc");
    const QString page = DataFolder + QStringLiteral("/frames/page.htm");
    const QString missing = DataFolder + QStringLiteral("/frames/missing.spc");
    QTest::newRow("a design") << good << true;
    QTest::newRow("an invalid file") << invalid << false;
    QTest::newRow("a page") << page << false;
    QTest::newRow("a missing file") << missing << false;
}

// The window comes up with the empty design first; the file named on the command line is read
// once the event loop runs, through the core's Open.
void CommandLineTest::openingFromTheArgument()
{
    QFETCH(QString, path);
    QFETCH(bool, read);

    FakeDesktop desktop;
    Mainform window(desktop);
    // Records the boxes that openSpecPath shows for this path, so that a failed open in the window
    // can be compared with the core's own messages.
    const std::vector<AskedBox> boxes
        = boxesAsked(window.document(), [&](Document &doc, Desktop &to) {
              openSpecPath(doc, to, path.toStdString());
          });
    window.show();
    // Until the event loop runs, the title is the bare caption and the desktop has had no call,
    // which shows the open is delayed.
    window.openFileWhenShown(path.toStdString());
    QCOMPARE(window.windowTitle(), QString::fromLatin1(ProductCaption));
    QVERIFY(desktop.calls.empty());

    // QTRY_VERIFY keeps processing events until the delayed open reaches the desktop, or its
    // timeout ends.
    QTRY_VERIFY(!desktop.calls.empty());
    const Document &doc = window.document();
    if (read) {
        const Document alone = readAlone(path);
        // A successful read shows the hourglass, lets events run, and restores the default
        // pointer, in that order.
        QCOMPARE(desktop.calls,
                 (std::vector<std::string> {"pointer:hourglass", "events", "pointer:default"}));
        // The title joins the caption and the path with two spaces.
        QCOMPARE(window.windowTitle(),
                 QString::fromLatin1(ProductCaption) + QStringLiteral("  ") + path);
        QCOMPARE(doc.framesetSkeleton, alone.framesetSkeleton);
        QCOMPARE(doc.lastCell, alone.lastCell);
        QVERIFY(doc.lastCell > 0);
        auto *last = window.findChild<QLabel *>(QStringLiteral("Thecell%1").arg(doc.lastCell));
        QVERIFY(last && last->isVisible());
        // The last cell's label must sit where toPixels puts that cell's measures, so the view
        // follows the read layout.
        QCOMPARE(last->geometry(),
                 window.toPixels(doc.Thecell[doc.lastCell].Left,
                                 doc.Thecell[doc.lastCell].Top,
                                 doc.Thecell[doc.lastCell].Width,
                                 doc.Thecell[doc.lastCell].Height));
    } else {
        QCOMPARE(desktop.boxes.size(), std::size_t(1));
        QCOMPARE(desktop.boxes, boxes);
        QCOMPARE(window.windowTitle(), QString::fromLatin1(ProductCaption));
        QCOMPARE(doc.specFileName, std::string());
        // No label beyond the last cell of the empty design must exist, so nothing from the failed
        // file was shown.
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("Thecell%1").arg(doc.lastCell + 1)));
    }
}

void CommandLineTest::windowIconIsTheProductIcon()
{
    // The product icon must offer each of the six square sizes, and the window's icon must offer
    // the same list.
    const QIcon icon = applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    FakeDesktop desktop;
    Mainform window(desktop);
    QCOMPARE(window.windowIcon().availableSizes(), sizes);
    // The drawing's top-left frame is blue, its top-right one red.
    const QImage image = icon.pixmap(QSize(256, 256)).toImage();
    // At 256 pixels, the sample at 60, 200 must be mostly blue and the one at 200, 60 mostly red.
    QVERIFY(image.pixelColor(60, 200).blue() > 150);
    QVERIFY(image.pixelColor(200, 60).red() > 150);
}

QTEST_MAIN(CommandLineTest)
#include "commandline_test.moc"
