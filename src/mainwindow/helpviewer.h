#pragma once

#include <QWidget>

class QTextBrowser;

namespace mosaica {

/** The program's own help window: an HTML help file in a browser with Back and Home. */
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    /** Loads the help file and shows the window; false, showing nothing, if it cannot be read. */
    [[nodiscard]] bool openFile(const QString &path);

    /**
     * Makes the help a window of `owner`'s window, shown above it; a modal owner then leaves the
     * help usable, as it blocks every window but its own.
     */
    void standAbove(QWidget *owner);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace mosaica
