#include "helpviewer.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace mosaica {

namespace {

/** A screen reader reads the help as a window of its own, not as a filler in no window. */
QAccessibleInterface *helpAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String(HelpViewer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

HelpViewer::HelpViewer(QWidget *parent)
    // Window systems keep only dialog-type windows above the window that owns them.
    : QWidget(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QStringLiteral("Mosaica Help"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto *back = new QPushButton(tr("&Back"), this);
    auto *home = new QPushButton(tr("&Contents"), this);
    auto *close = new QPushButton(tr("Close"), this);
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(home, &QPushButton::clicked, m_browser, &QTextBrowser::home);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(home);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    // Designed at 96 dpi; the text grows with the dpi, so the window grows with it.
    resize(QSize(640, 560) * (logicalDpiX() / 96.0));
    static const bool accessible = [] {
        QAccessible::installFactory(helpAccessible);
        return true;
    }();
    (void)accessible;
}

void HelpViewer::standAbove(QWidget *owner)
{
    QWidget *ownerWidget = owner ? owner->window() : nullptr;
    QWindow *ownerWindow = ownerWidget ? ownerWidget->windowHandle() : nullptr;
    if (!ownerWindow || ownerWidget == this)
        return;
    if (m_owner != ownerWidget) {
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = ownerWidget;
        m_owner->installEventFilter(this);
    }
    // The native window must exist before it is given its owner.
    create();
    if (windowHandle()->transientParent() == ownerWindow)
        return;
    windowHandle()->setTransientParent(ownerWindow);
    // The window system reads the owner when the window is shown, so a shown help shows again.
    if (isVisible()) {
        hide();
        show();
    }
}

bool HelpViewer::eventFilter(QObject *watched, QEvent *event)
{
    // The owner closes (a box answered, the dialog ended): the help stays, above its parent.
    if (watched == m_owner && (event->type() == QEvent::Hide || event->type() == QEvent::Close)
        && parentWidget() && parentWidget()->window() != m_owner)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Showing the help again must not take the keyboard from the window beneath.
                const bool wasActive = isActiveWindow();
                standAbove(parentWidget());
                if (!wasActive && parentWidget()->isVisible())
                    parentWidget()->window()->activateWindow();
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

bool HelpViewer::openFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // Another file starts at its contents; the same file stays where the reader left it.
    if (m_browser->source().adjusted(QUrl::RemoveFragment) != url) {
        m_browser->clearHistory();
        m_browser->setSource(url, QTextDocument::HtmlResource);
    }
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace mosaica
