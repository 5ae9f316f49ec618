#include "propertiescontroller.h"

#include <QDialog>

namespace mosaica {

// The dialog itself is still to come; until then the controller shows nothing.
class Propform : public QDialog
{
};

PropertiesController::PropertiesController(Document &doc, Desktop &desktop, QWidget *mainWindow)
    : m_doc(doc)
    , m_desktop(desktop)
    , m_mainWindow(mainWindow)
{}

PropertiesController::~PropertiesController() = default;

void PropertiesController::show() {}
void PropertiesController::hide() {}
void PropertiesController::close() {}

Propform *PropertiesController::dialog() const
{
    return m_dialog.data();
}

} // namespace mosaica
