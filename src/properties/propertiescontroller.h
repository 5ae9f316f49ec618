#pragma once

#include <QPointer>
#include <functional>

class QWidget;

namespace mosaica {

struct Document;
class Desktop;
class Propform;

/**
 * Owns the life of the properties dialog: created on the first show or hide request, filled on
 * every showing, destroyed by OK Save and by its close box, hidden by Cancel.
 */
class PropertiesController
{
public:
    PropertiesController(Document &doc, Desktop &desktop, QWidget *mainWindow);
    ~PropertiesController();

    /** Shows the dialog modally for selectedCell; returns when it is hidden or closed. */
    void show();
    /** Hides the dialog, creating it hidden when it does not exist. */
    void hide();
    /** Closes (destroys) the dialog, as when the main window closes. */
    void close();
    /** The dialog while it exists. */
    Propform *dialog() const;
    /** What F1 in the dialog runs, given the dialog. */
    void setHelpHandler(std::function<void(QWidget *dialog)> handler);

private:
    Propform *createdDialog();

    Document &m_doc;
    Desktop &m_desktop;
    QWidget *m_mainWindow;
    QPointer<Propform> m_dialog;
    bool m_showing = false;
    std::function<void(QWidget *)> m_helpHandler;
};

} // namespace mosaica
