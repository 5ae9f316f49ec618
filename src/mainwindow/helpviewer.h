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

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace mosaica
