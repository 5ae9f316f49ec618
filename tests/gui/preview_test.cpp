/*
 * Exercises the preview window through a real Mainform backed by a FakeDesktop; init creates both
 * afresh for each test, and cleanup destroys the window before the desktop. Tests act on the
 * designer as a user would, through actions, keys, drags on a cell border and the border box. They
 * then compare the canvas's frame rectangles with expectedRects, which lays out the design's frame
 * tree at the preview's current viewport. Other tests cover the viewport choices, the warning
 * list, the source tabs with their highlighting and copy button, and Preview in Browser writing
 * its copy under TMPDIR.
 */
#include "export/htmlexport.h"
#include "layout/framelayout.h"
#include "layout/html5page.h"
#include "mainwindow/mainform.h"
#include "preview/htmlhighlighter.h"
#include "preview/layoutcanvas.h"
#include "preview/previewwindow.h"
#include "qtcommon/qtstrings.h"
#include "support/fakedesktop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <memory>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

/** The preview window, driven through the designer window as a user does. */
class PreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewMenuOpensANonModalPreview();
    void redrawsLiveAfterSplitDragAndProperties();
    void viewportChoices_data();
    void viewportChoices();
    void showsWarnings();
    void sourceTabShowsAndCopiesThePage();
    void previewInBrowserOpensATemporaryCopy();

private:
    // Finds a designer action by object name; returns null if there is none.
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    // Triggers mnuPreview and returns the preview window the designer holds.
    PreviewWindow *openPreview();
    QWindow *window() const { return m_window->windowHandle(); }
    /** What the canvas should show: the browser's layout of the design's page now. */
    std::vector<FrameRect> expectedRects(const PreviewWindow *preview) const;

    // Declared before m_window, which keeps a reference to it, so member destruction also ends the
    // window first.
    std::unique_ptr<FakeDesktop> m_desktop;
    std::unique_ptr<Mainform> m_window;
};

void PreviewTest::init()
{
    m_desktop = std::make_unique<FakeDesktop>();
    // The window is given the desktop by reference, so the desktop must outlive it; cleanup resets
    // them in that order.
    m_window = std::make_unique<Mainform>(*m_desktop);
    m_window->show();
    // Waits until the window is exposed so that the simulated mouse and key events reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void PreviewTest::cleanup()
{
    m_window.reset();
    m_desktop.reset();
}

PreviewWindow *PreviewTest::openPreview()
{
    action("mnuPreview")->trigger();
    return m_window->previewWindow();
}

std::vector<FrameRect> PreviewTest::expectedRects(const PreviewWindow *preview) const
{
    const ViewportSize size = preview->viewport();
    // The expected frames come from the designer's current document at the viewport the preview
    // has selected, so they follow both edits and viewport changes.
    return layoutFrames(frameTreeOfDesign(m_window->document()), size.width, size.height);
}

void PreviewTest::viewMenuOpensANonModalPreview()
{
    QStringList titles;
    for (QAction *entry : m_window->menuBar()->actions())
        titles << entry->text();
    QCOMPARE(titles,
             QStringList({QStringLiteral("&File"),
                          QStringLiteral("&Edit"),
                          QStringLiteral("&Design"),
                          QStringLiteral("&View"),
                          QStringLiteral("&Help")}));
    QCOMPARE(action("mnuPreview")->text(), QStringLiteral("&Preview"));
    QCOMPARE(action("mnuPreview")->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(action("mnuPreviewBrowser")->text(), QStringLiteral("Preview in &Browser"));
    QCOMPARE(action("mnuPreviewBrowser")->shortcut(), QKeySequence(Qt::Key_F12));

    QVERIFY(!m_window->previewWindow());
    QTest::keyClick(window(), Qt::Key_F5);
    PreviewWindow *preview = m_window->previewWindow();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(preview->isWindow());
    QCOMPARE(preview->windowModality(), Qt::NonModal);
    // Opening it again shows the same window.
    QCOMPARE(openPreview(), preview);
}

void PreviewTest::redrawsLiveAfterSplitDragAndProperties()
{
    PreviewWindow *preview = openPreview();
    // An unsplit design shows no frames.
    QCOMPARE(preview->canvas()->rects().size(), std::size_t(0));

    action("mnuVertical")->trigger();
    QCOMPARE(preview->canvas()->rects().size(), std::size_t(2));
    QCOMPARE(preview->canvas()->rects(), expectedRects(preview));
    const int firstWidth = preview->canvas()->rects()[0].width;

    // Drag the border between the columns to the right with the mouse.
    Document &doc = m_window->document();
    // Hides the markers in the document and syncs before dragging near cell 0's right edge, 2
    // pixels inside it.
    for (int i = 0; i <= doc.lastCell; ++i)
        doc.Thescroll[i].Visible = false;
    m_window->syncView();
    QLabel *cell0 = m_window->cellWidget(0);
    const int edge = cell0->width() - 2;
    const auto at = [&](int x) {
        return cell0->mapTo(m_window.get(), QPoint(x, 100));
    };
    // Hover on the edge, press, move 60 pixels right and release: the first frame must come out
    // wider.
    QTest::mouseMove(window(), at(edge));
    QTest::mousePress(window(), Qt::LeftButton, {}, at(edge));
    QTest::mouseMove(window(), at(edge + 60));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(edge + 60));
    QCOMPARE(preview->canvas()->rects(), expectedRects(preview));
    QVERIFY(preview->canvas()->rects()[0].width > firstWidth);

    // Properties set in the dialog that the right button opens.
    m_desktop->onShowProperties = [&] {
        doc.CellAttributes[doc.selectedCell][SlotName] = "main";
        doc.CellAttributes[doc.selectedCell][SlotUrl] = "news.htm";
    };
    QTest::mouseClick(window(),
                      Qt::RightButton,
                      {},
                      m_window->cellWidget(1)->mapTo(m_window.get(), QPoint(40, 40)));
    QCOMPARE(preview->canvas()->rects()[1].name, std::string("main"));
    QCOMPARE(preview->canvas()->rects()[1].src, std::string("news.htm"));

    // Borders cleared: the gap between the frames closes.
    const int gap = preview->canvas()->rects()[1].left - preview->canvas()->rects()[0].width;
    QCOMPARE(gap, 5);
    auto *borders = m_window->findChild<QCheckBox *>(QStringLiteral("Borderbox"));
    QVERIFY(borders);
    QTest::mouseClick(borders, Qt::LeftButton, {}, QPoint(5, borders->height() / 2));
    QCOMPARE(doc.Borderbox, 0);
    QCOMPARE(preview->canvas()->rects()[1].left, preview->canvas()->rects()[0].width);
    QCOMPARE(preview->canvas()->rects(), expectedRects(preview));
}

void PreviewTest::viewportChoices_data()
{
    // The entry is an index into the viewport combo box. An invalid QSize marks the design-window
    // entry, whose size comes from the designer itself.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("640x480") << 0 << QSize(640, 480);
    QTest::newRow("800x600") << 1 << QSize(800, 600);
    QTest::newRow("1024x768") << 2 << QSize(1024, 768);
    QTest::newRow("1366x768") << 3 << QSize(1366, 768);
    QTest::newRow("1920x1080") << 4 << QSize(1920, 1080);
    QTest::newRow("design window") << 5 << QSize();
    QTest::newRow("custom") << 6 << QSize(333, 257);
}

void PreviewTest::viewportChoices()
{
    QFETCH(int, entry);
    QFETCH(QSize, expected);
    action("mnuVertical")->trigger();
    PreviewWindow *preview = openPreview();
    QCOMPARE(preview->viewportBox()->count(), 7);
    preview->viewportBox()->setCurrentIndex(entry);
    // The width and height boxes are enabled only for the custom entry, index 6.
    const bool custom = entry == 6;
    QCOMPARE(preview->widthBox()->isEnabled(), custom);
    QCOMPARE(preview->heightBox()->isEnabled(), custom);
    if (custom) {
        preview->widthBox()->setValue(333);
        preview->heightBox()->setValue(257);
    }
    if (!expected.isValid()) {
        m_window->resize(700, 500);
        // Dividing the twip measures by 15 gives pixels at 15 twips per pixel. The result must
        // equal the designer's outer frame size after the 700x500 resize.
        expected = QSize(static_cast<int>(m_window->document().windowWidth) / 15,
                         static_cast<int>(m_window->document().windowHeight) / 15);
        QCOMPARE(expected, m_window->frameGeometry().size()); // the outer measures
    }
    QCOMPARE(preview->canvas()->viewport(), (ViewportSize {expected.width(), expected.height()}));
    QCOMPARE(preview->canvas()->rects(), expectedRects(preview));
    // The drawing fits the window.
    QVERIFY(QRectF(preview->canvas()->rect()).contains(preview->canvas()->viewportArea()));
}

void PreviewTest::showsWarnings()
{
    PreviewWindow *preview = openPreview();
    // Collects the texts now in the warning list.
    const auto texts = [preview] {
        QStringList shown;
        for (int i = 0; i < preview->warningList()->count(); ++i)
            shown << preview->warningList()->item(i)->text();
        return shown;
    };
    // An unsplit design's page shows nothing, which is no page "as designed".
    QCOMPARE(texts(),
             QStringList({QStringLiteral("The design is not split, so its page holds no frameset "
                                         "and browsers show an empty page.")}));
    // After a split, each frame warns about its placeholder source, and the border setting adds a
    // warning about Chromium-based browsers.
    action("mnuVertical")->trigger();
    QCOMPARE(texts(),
             QStringList(
                 {QStringLiteral("Frame \"Frame1\" still has the placeholder source xxxxx.htm."),
                  QStringLiteral("Frame \"Frame2\" still has the placeholder source xxxxx.htm."),
                  QStringLiteral("2 frames have FRAMEBORDER=YES, which browsers based on Chromium "
                                 "read as no 3-D border: they leave white gaps between the frames "
                                 "where other browsers draw 3-D borders.")}));
    // Edits a copy of the document and hands it straight to the preview, leaving the designer's
    // document alone. Real sources, names and no borders leave no warnings.
    Document doc = m_window->document();
    for (int i = 0; i < 2; ++i) {
        doc.CellAttributes[i][SlotUrl] = "a.htm";
        doc.CellAttributes[i][SlotName] = "f" + std::to_string(i);
    }
    doc.Borderbox = 0;
    preview->showDocument(doc);
    QCOMPARE(texts(),
             QStringList({QStringLiteral("No warnings: the page should look as designed.")}));
}

void PreviewTest::sourceTabShowsAndCopiesThePage()
{
    action("mnuVertical")->trigger();
    PreviewWindow *preview = openPreview();
    Document generated = m_window->document();
    // BuildHtmlDocument fills htmlText in the copy; the preview's page is that text plus a
    // trailing \r\n.
    BuildHtmlDocument(generated);
    const std::string page = generated.htmlText + "\r\n";
    QCOMPARE(preview->pageText(), page);
    QPlainTextEdit *source = preview->sourceView();
    QVERIFY(source->isReadOnly());
    // The view asks for the system's fixed-width font and its characters line up; whether the
    // machine's font set-up flags that font as fixed-pitch is no promise of ours.
    QCOMPARE(source->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    const QFontMetrics metrics(source->font());
    // Equal advances for narrow, wide and punctuation glyphs show the font is laid out at fixed
    // width.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
             metrics.horizontalAdvance(QStringLiteral("WWWW")));
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("<FRAME>")),
             metrics.horizontalAdvance(QStringLiteral("...... ")));
    QCOMPARE(source->toPlainText(),
             toQt(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Tags and attributes are coloured: the line of the frameset has formats for both.
    const QTextBlock frameset = source->document()->findBlockByNumber(4);
    QVERIFY(frameset.text().startsWith(QStringLiteral("<FRAMESET COLS=")));
    // A highlighter on a throwaway document, used only to read its tag, attribute and value
    // formats.
    const HtmlHighlighter highlighter(new QTextDocument(this));
    QStringList coloured;
    // Pairs each formatted span with its colour name, e.g. "COLS=" plus the attribute colour, so
    // contains() can check the span and the colour together.
    for (const auto &range : frameset.layout()->formats())
        coloured << frameset.text().mid(range.start, range.length) + QLatin1Char('=')
                + range.format.foreground().color().name();
    QVERIFY2(coloured.contains(QStringLiteral("<FRAMESET=")
                               + highlighter.tagFormat().foreground().color().name()),
             qPrintable(coloured.join(QLatin1Char(' '))));
    QVERIFY2(coloured.contains(QStringLiteral("COLS=")
                               + highlighter.attributeFormat().foreground().color().name()),
             qPrintable(coloured.join(QLatin1Char(' '))));
    QVERIFY2(coloured.contains(QStringLiteral("50%,*=")
                               + highlighter.valueFormat().foreground().color().name()),
             qPrintable(coloured.join(QLatin1Char(' '))));

    // The HTML5 page of the same design beside it.
    QVERIFY(preview->html5View()->isReadOnly());
    // The HTML5 tab shows buildHtml5Page of the same design with empty options.
    QCOMPARE(preview->html5View()->toPlainText(), toQt(buildHtml5Page(m_window->document(), {})));
    QCOMPARE(preview->tabs()->tabText(2), QStringLiteral("HTML&5 Source"));

    // The clipboard is cleared first so that the copy alone fills it. With tab 1 current, the copy
    // button puts the page there with its \r\n line ends kept.
    QApplication::clipboard()->clear();
    preview->tabs()->setCurrentIndex(1);
    QTest::mouseClick(preview->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), toQt(page));
}

void PreviewTest::previewInBrowserOpensATemporaryCopy()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray old = qgetenv("TMPDIR");
    // TMPDIR points at the temporary folder only for the F12 press. Afterwards it is restored, or
    // unset if it was empty before.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    action("mnuVertical")->trigger();
    QTest::keyClick(window(), Qt::Key_F12);
    if (old.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old);
    QCOMPARE(m_desktop->count("open"), 1);
    // rfind with position 0 is a prefix test: the single opened URL must be a file URL inside the
    // folder whose name starts with mosaica-preview-.
    QVERIFY2(m_desktop->urls[0].rfind("file://" + pathFromQt(temp.path()) + "/mosaica-preview-", 0)
                 == 0,
             m_desktop->urls[0].c_str());
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
