/*
 * Builds the preview window's three tabs and keeps them in step with a design. The first tab shows
 * the scaled frame layout with a viewport chooser and a warnings list, the second the page source
 * as written, and the third an HTML5 page of the same frame tree. showDocument works on a copy of
 * the document: it regenerates the page and the warnings, reparses the frame tree only when the
 * page bytes or the HTML5 title change, and ends in relayout. The viewport box picks a preset, the
 * design window or a custom size held in the two spin boxes. For anything but Custom,
 * viewportChosen copies the size into the spin boxes with their signals blocked and then calls
 * relayout itself.
 */
#include "previewwindow.h"

#include "export/htmlexport.h"
#include "htmlhighlighter.h"
#include "layout/html5page.h"
#include "layoutcanvas.h"
#include "qtcommon/qtstrings.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mosaica {

namespace {

// The entries of the viewport box after the presets.
constexpr int DesignWindowEntry = static_cast<int>(std::size(PresetViewports));
// Custom is the last entry, just after the design window entry.
constexpr int CustomEntry = DesignWindowEntry + 1;
// Index into PresetViewports selected when the window opens.
constexpr int DefaultEntry = 2; // 1024 x 768

/** A screen reader reads the preview as a window of its own, not as a filler in no window. */
QAccessibleInterface *previewAccessible(const QString &key, QObject *object)
{
    // The factory is asked about every accessible class name. Only PreviewWindow gets a
    // Window-role interface here, and returning nullptr leaves all other classes to the other
    // factories.
    if (key == QLatin1String(PreviewWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

void installPreviewAccessibility()
{
    // The static local is initialised once per process, so creating several preview windows
    // installs the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    (void)installed;
}

QString sizeText(ViewportSize size)
{
    return PreviewWindow::tr("%1 x %2").arg(size.width).arg(size.height);
}

} // namespace

PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Preview"));
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(createLayoutTab(), tr("&Layout"));
    m_tabs->addTab(createSourceTab(), tr("HTML &Source"));
    m_tabs->addTab(createHtml5Tab(), tr("HTML&5 Source"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    auto *helpKey = new QAction(this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setShortcut(Qt::Key_F1);
    // The action belongs to the window, so F1 there emits helpRequested.
    connect(helpKey, &QAction::triggered, this, &PreviewWindow::helpRequested);
    addAction(helpKey);
    installPreviewAccessibility();
    // Designed at 96 dpi; the text grows with the dpi, so the window grows with it.
    resize(QSize(900, 700) * (logicalDpiX() / 96.0));
}

QWidget *PreviewWindow::createLayoutTab()
{
    auto *tab = new QWidget(this);
    m_viewportBox = new QComboBox(tab);
    m_viewportBox->setObjectName(QStringLiteral("viewportBox"));
    for (const ViewportSize size : PresetViewports)
        m_viewportBox->addItem(sizeText(size));
    m_viewportBox->addItem(tr("Design window"));
    m_viewportBox->addItem(tr("Custom"));
    m_viewportBox->setCurrentIndex(DefaultEntry);

    const auto sizeBox = [tab](const char *name) {
        auto *box = new QSpinBox(tab);
        box->setObjectName(QLatin1String(name));
        // Starting at 1 keeps the layout from ever getting a zero side. The boxes stay disabled
        // until Custom is chosen.
        box->setRange(1, MaxViewportSide);
        box->setSuffix(tr(" px"));
        box->setEnabled(false);
        return box;
    };
    m_width = sizeBox("viewportWidth");
    m_height = sizeBox("viewportHeight");
    auto *viewportLabel = new QLabel(tr("&Window size:"), tab);
    viewportLabel->setBuddy(m_viewportBox);
    m_summary = new QLabel(tab);
    m_summary->setObjectName(QStringLiteral("summary"));

    auto *controls = new QHBoxLayout;
    controls->addWidget(viewportLabel);
    controls->addWidget(m_viewportBox);
    controls->addWidget(m_width);
    controls->addWidget(new QLabel(QStringLiteral("x"), tab));
    controls->addWidget(m_height);
    controls->addStretch();
    controls->addWidget(m_summary);

    m_canvas = new LayoutCanvas(tab);
    m_warnings = new QListWidget(tab);
    m_warnings->setObjectName(QStringLiteral("warnings"));
    // Caps the warnings list so the canvas, stretched with factor 1, takes the rest of the tab.
    m_warnings->setMaximumHeight(110);
    m_warnings->setSelectionMode(QAbstractItemView::NoSelection);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(m_warnings);

    // Index changes go through viewportChosen. Spin box changes reach relayout directly, which in
    // practice happens only while Custom is chosen, because viewportChosen blocks their signals.
    connect(m_viewportBox, &QComboBox::currentIndexChanged, this, &PreviewWindow::viewportChosen);
    connect(m_width, &QSpinBox::valueChanged, this, &PreviewWindow::relayout);
    connect(m_height, &QSpinBox::valueChanged, this, &PreviewWindow::relayout);
    // Loads the default preset into the spin boxes and lays out the still-empty frame tree, so the
    // canvas has something to show before any design arrives.
    viewportChosen();
    return tab;
}

QPlainTextEdit *PreviewWindow::createSourceView(QWidget *tab, const QString &name)
{
    auto *view = new QPlainTextEdit(tab);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The highlighter is parented to the view's document, so it lives as long as the view.
    new HtmlHighlighter(view->document());
    return view;
}

QWidget *PreviewWindow::createSourceTab()
{
    auto *tab = new QWidget(this);
    m_source = createSourceView(tab, QStringLiteral("source"));
    m_copy = new QPushButton(tr("&Copy"), tab);
    m_copy->setObjectName(QStringLiteral("copyButton"));
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // Copies m_page as stored at the time of the click, not the text in the view.
        QApplication::clipboard()->setText(toQt(m_page));
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("The page exactly as Create HTML Document writes it."), tab));
    buttons->addStretch();
    buttons->addWidget(m_copy);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_source, 1);
    layout->addLayout(buttons);
    return tab;
}

QWidget *PreviewWindow::createHtml5Tab()
{
    auto *tab = new QWidget(this);
    m_html5 = createSourceView(tab, QStringLiteral("html5Source"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_html5, 1);
    layout->addWidget(new QLabel(
        tr("The HTML5 page of the same design, as File \u203a Export HTML5 Page writes it."), tab));
    return tab;
}

void PreviewWindow::showDocument(const Document &doc)
{
    // The build and the serialisation run on a copy, so the caller's document is left unchanged.
    Document copy = doc;
    BuildHtmlDocument(copy);
    std::string page = pageFileBytes(copy);
    // Each window side in twips is divided by twips per pixel, with the divisor and the result
    // both clamped to at least 1. For example, 12000 twips at 15 twips per pixel gives 800 pixels.
    const ViewportSize designWindow {
        std::max(1, static_cast<int>(doc.windowWidth) / std::max(doc.twipsPerPixelX, 1)),
        std::max(1, static_cast<int>(doc.windowHeight) / std::max(doc.twipsPerPixelY, 1))};
    const auto warnings = designWarnings(doc);

    QStringList warningTexts;
    for (const auto &warning : warnings)
        warningTexts << toQt(warning);
    QStringList shown;
    for (int i = 0; i < m_warnings->count(); ++i)
        shown << m_warnings->item(i)->text();
    // The list is rebuilt only when its texts differ from the new warnings. With no warnings, the
    // list holds the "No warnings" line, so it differs and is rebuilt. The count check covers the
    // first call, where an empty list and no warnings would otherwise compare equal and that line
    // would never appear.
    if (shown != warningTexts || m_warnings->count() == 0) {
        m_warnings->clear();
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        for (const auto &text : warningTexts)
            m_warnings->addItem(new QListWidgetItem(icon, text));
        if (warningTexts.isEmpty())
            m_warnings->addItem(tr("No warnings: the page should look as designed."));
    }

    std::string html5Title = html5TitleOfFile(doc.htmlFileName);
    // The frame tree and both source views change only when the page bytes or the HTML5 title
    // differ from those last shown.
    if (page != m_page || html5Title != m_html5Title) {
        m_page = std::move(page);
        m_html5Title = std::move(html5Title);
        // The tree is parsed from the built copy's htmlText, not from m_page.
        m_tree = frameTreeOfPage(copy.htmlText);
        // Read whole, one code page for all of it as for any value: the page's bytes as they are.
        m_source->setPlainText(toQt(m_page));
        // This page is written in UTF-8 and says so, whatever the design's bytes were.
        const std::string html5 = buildHtml5Page(m_tree, {m_html5Title, {}});
        m_html5->setPlainText(
            QString::fromUtf8(html5.data(), static_cast<qsizetype>(html5.size())));
    }
    m_designWindow = designWindow;
    // Renamed on every call so the entry always shows the current design's window size.
    m_viewportBox->setItemText(DesignWindowEntry,
                               tr("Design window (%1)").arg(sizeText(designWindow)));
    // When the design window entry is chosen, its new size must reach the spin boxes, which is
    // what viewportChosen does.
    if (m_viewportBox->currentIndex() == DesignWindowEntry)
        viewportChosen();
    // Layout is redone on every call, because the tree may have changed even when the viewport did
    // not.
    relayout();
}

ViewportSize PreviewWindow::viewport() const
{
    // The spin boxes hold the size of whatever entry is chosen, since viewportChosen copies preset
    // and design sizes into them.
    return {m_width->value(), m_height->value()};
}

void PreviewWindow::viewportChosen()
{
    const int entry = m_viewportBox->currentIndex();
    const bool custom = entry == CustomEntry;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    // In Custom the spin boxes keep their last values and become editable.
    if (custom)
        return;
    const ViewportSize size = entry == DesignWindowEntry ? m_designWindow : PresetViewports[entry];
    // The blockers stop each setValue from laying out with one side new and the other stale. A
    // single relayout follows once both sides are set.
    const QSignalBlocker blockWidth(m_width);
    const QSignalBlocker blockHeight(m_height);
    m_width->setValue(size.width);
    m_height->setValue(size.height);
    relayout();
}

void PreviewWindow::relayout()
{
    const ViewportSize size = viewport();
    auto rects = layoutFrames(m_tree, size.width, size.height);
    // Uses a separate singular text so one frame does not read as "1 frames".
    m_summary->setText(rects.size() == 1 ? tr("1 frame") : tr("%1 frames").arg(rects.size()));
    // Marks and raised borders come from the same tree, and the borders are computed at the same
    // viewport size as the rectangles.
    m_canvas->showFrames(
        size, std::move(rects), frameMarks(m_tree), raisedBorders(m_tree, size.width, size.height));
}

} // namespace mosaica
