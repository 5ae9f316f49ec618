#include "mainform.h"
#include "qtdesktop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mosaica"));
    QApplication::setApplicationVersion(QStringLiteral(MOSAICA_VERSION));

    mosaica::QtDesktop desktop;
    mosaica::Mainform window(desktop);
    desktop.attach(&window);
    QObject::connect(
        &window, &mosaica::Mainform::exitRequested, &app, [] { QCoreApplication::exit(0); });
    window.show();
    return QApplication::exec();
}
