#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;

namespace mosaica {

/**
 * The program's own help window: an HTML help file in a browser with Back and Home. It is a
 * dialog-type window of the window it was opened from, so window managers keep it above that one.
 */
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    /**
     * Shows the help file and brings the window up; a file already shown stays on the page the
     * reader was on. False, showing nothing, if the file cannot be read.
     */
    [[nodiscard]] bool openFile(const QString &path);

    /**
     * Makes the help a window of `owner`'s window, shown above it; a modal owner then leaves the
     * help usable, as it blocks every window but its own. When that window goes away the help
     * stands above its parent again.
     */
    void standAbove(QWidget *owner);

    QTextBrowser *browser() const { return m_browser; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextBrowser *m_browser;
    QPointer<QWidget> m_owner;
};

} // namespace mosaica
