#include "propertiescontroller.h"

#include "propform.h"

#include <QTimer>
#include <utility>

namespace mosaica {

PropertiesController::PropertiesController(Document &doc, Desktop &desktop, QWidget *mainWindow)
    : m_doc(doc)
    , m_desktop(desktop)
    , m_mainWindow(mainWindow)
{ }

PropertiesController::~PropertiesController()
{
    delete m_dialog.data();
}

Propform *PropertiesController::createdDialog()
{
    // A dialog ended by OK Save or its close box is never shown again.
    if (m_dialog && m_dialog->isFinished())
        delete m_dialog.data();
    if (!m_dialog) {
        m_dialog = new Propform(m_doc, m_desktop, m_mainWindow);
        Propform *dialog = m_dialog.data();
        QObject::connect(dialog, &Propform::helpRequested, dialog, [this, dialog] {
            if (m_helpHandler)
                m_helpHandler(dialog);
        });
    }
    return m_dialog.data();
}

void PropertiesController::show()
{
    // A request that arrives while the dialog is being filled or shown finds it already open.
    if (m_showing)
        return;
    m_showing = true;
    Propform *dialog = createdDialog();
    dialog->fill();
    if (m_dialog) {
        // Without a window manager the program itself moves the keyboard to and from the dialog.
        QTimer::singleShot(0, m_dialog, [dialog = m_dialog] {
            if (dialog && dialog->isVisible())
                dialog->activateWindow();
        });
        m_dialog->exec();
        if (m_mainWindow && m_mainWindow->isVisible())
            m_mainWindow->activateWindow();
    }
    if (m_dialog && m_dialog->isFinished())
        delete m_dialog.data();
    m_showing = false;
}

void PropertiesController::hide()
{
    createdDialog()->hide();
}

void PropertiesController::close()
{
    delete m_dialog.data();
}

void PropertiesController::setHelpHandler(std::function<void(QWidget *)> handler)
{
    m_helpHandler = std::move(handler);
}

Propform *PropertiesController::dialog() const
{
    return m_dialog.data();
}

} // namespace mosaica
