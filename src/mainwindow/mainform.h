#pragma once

#include "commands/dispatch.h"
#include "model/document.h"
#include "model/keyboard.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <utility>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollBar;

namespace mosaica {

class DesignArea;
class Desktop;
class HelpViewer;
class PictureButton;
class PreviewWindow;
class PropertiesController;
class QtDesktop;

/**
 * The designer's main window. It owns the document, draws it (cells, markers, caption, readout,
 * Borders box, Undo entry, pointer) and runs every user action as a command(): the verb, mostly
 * a call of the core, then the drawing of the document.
 */
class Mainform : public QMainWindow
{
    Q_OBJECT

public:
    /** The window of the running program: it builds its own Qt desktop. */
    explicit Mainform(QWidget *parent = nullptr);
    /** The window on another desktop (the tests' scripted one), which must outlive it. */
    explicit Mainform(Desktop &desktop, QWidget *parent = nullptr);
    ~Mainform() override;

    Document &document() { return m_doc; }
    const Document &document() const { return m_doc; }
    PropertiesController &properties() { return *m_properties; }

    /** Makes the widgets that show the document (and an open preview) show it as it is now. */
    void syncView();

    /** The cell and marker widgets of index i while the cell exists, else null. */
    QLabel *cellWidget(int i) const;
    QScrollBar *markerWidget(int i) const;
    /** The toolbar buttons 0 (row), 1 (column), 2 (clear all). */
    PictureButton *splitButton(int k) const;

    /** Opens the spec file at path in place of the design: the file named on the command line. */
    void openFile(const std::string &path);
    /** openFile once the event loop runs, so that the window is up before the file is read. */
    void openFileWhenShown(const std::string &path);

    /** The help file F1 opens: the program's folder and name with ".hlp". */
    QString helpFile() const { return m_helpFile; }
    void setHelpFile(const QString &path) { m_helpFile = path; }
    HelpViewer *helpViewer() const;
    /**
     * The help command, as F1 gives it in this window or in any window or box of the program:
     * opens the help file in the help window, standing above `over`'s window.
     */
    void help(QWidget *over);
    /** The preview window once View › Preview has opened it, else null. */
    PreviewWindow *previewWindow() const;

    /** Whether the program may end now: asks when the design has unsaved changes. */
    [[nodiscard]] bool maybeExit();

    /** A twips rectangle in pixels of this screen. */
    QRect toPixels(float left, float top, float width, float height) const;

signals:
    /** File › Exit closed the window: the program ends. */
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Mainform(Desktop *desktop, QWidget *parent);
    void createControls();
    void createMenus();
    void startUpWindow();
    /** Puts the window's frame at its start-up place for the frame margins it has now. */
    void placeWindow();
    /** Places the window again when a window manager's frame first shows around it. */
    void followFrameMargins();
    /** Keeps the document's window measures equal to the window's outer size. */
    void noteWindowSize();

    /** Shows the document when it goes out of scope, after the verb's result is taken. */
    struct RedrawAfter
    {
        Mainform &window;
        ~RedrawAfter() { window.syncView(); }
    };

    /**
     * The verb as a handler for a signal or callback: it runs the verb with the signal's
     * arguments, then shows the document, so no action can leave the window out of date.
     */
    template<typename Verb> auto command(Verb verb)
    {
        return
            [this, verb](auto &&...args) -> decltype(verb(std::forward<decltype(args)>(args)...)) {
                const RedrawAfter redraw {*this};
                return verb(std::forward<decltype(args)>(args)...);
            };
    }

    /** Adds a menu entry whose choice runs the verb as a command. */
    template<typename Verb>
    QAction *addEntry(QMenu *menu,
                      const char *name,
                      const QString &caption,
                      const QKeySequence &shortcut,
                      Verb verb)
    {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, command(verb));
        return action;
    }
    /** Runs a menu, toolbar or key command through the core. */
    void run(MenuCommand verb);
    void openHelp(QWidget *over);
    void openPreview();

    Document m_doc;
    std::unique_ptr<QtDesktop> m_ownDesktop;
    Desktop &m_desktop;
    std::unique_ptr<PropertiesController> m_properties;
    QString m_helpFile;
    QPointer<HelpViewer> m_helpViewer;
    QPointer<PreviewWindow> m_preview;

    DesignArea *m_area = nullptr;
    std::array<PictureButton *, 3> m_splitButtons {};
    QLabel *m_label1 = nullptr;
    QLabel *m_pixelbox = nullptr;
    QCheckBox *m_borderbox = nullptr;
    QFrame *m_line1 = nullptr;
    QAction *m_undo = nullptr;
    bool m_frameFitted = false;
};

} // namespace mosaica
