#pragma once

#include "layout/framelayout.h"
#include "layout/layoutreport.h"
#include "model/document.h"

#include <QWidget>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace mosaica {

class HtmlHighlighter;
class LayoutCanvas;

/**
 * The page as a browser lays it out at a chosen viewport, with the warnings about it, and the
 * page's HTML source. It shows whatever design it is given last and never changes it.
 */
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget *parent = nullptr);

    /** Shows the design as it is now (its page, layout and warnings). */
    void showDocument(const Document &doc);

    /** The viewport chosen now: a preset, the design window's size or the custom size. */
    ViewportSize viewport() const;

    LayoutCanvas *canvas() const { return m_canvas; }
    QComboBox *viewportBox() const { return m_viewportBox; }
    QSpinBox *widthBox() const { return m_width; }
    QSpinBox *heightBox() const { return m_height; }
    QListWidget *warningList() const { return m_warnings; }
    QPlainTextEdit *sourceView() const { return m_source; }
    QPlainTextEdit *html5View() const { return m_html5; }
    QPushButton *copyButton() const { return m_copy; }
    QTabWidget *tabs() const { return m_tabs; }
    /** The page exactly as Create HTML Document writes it. */
    const std::string &pageText() const { return m_page; }

signals:
    /** F1 was pressed in the window. */
    void helpRequested();

private:
    QWidget *createLayoutTab();
    /** A read-only, highlighted view of page source on the tab. */
    QPlainTextEdit *createSourceView(QWidget *tab, const QString &name);
    QWidget *createSourceTab();
    QWidget *createHtml5Tab();
    void viewportChosen();
    void relayout();

    FrameNode m_tree;
    std::string m_page;
    std::string m_html5Title; ///< of the HTML5 page shown: the frameset page file's base name
    ViewportSize m_designWindow {800, 600};

    QTabWidget *m_tabs = nullptr;
    QComboBox *m_viewportBox = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    LayoutCanvas *m_canvas = nullptr;
    QLabel *m_summary = nullptr;
    QListWidget *m_warnings = nullptr;
    QPlainTextEdit *m_source = nullptr;
    QPlainTextEdit *m_html5 = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace mosaica
