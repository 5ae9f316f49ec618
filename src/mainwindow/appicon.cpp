/*
 * Builds the window icon from the PNG renditions in the Qt resources, adding each listed size that
 * exists and skipping any that does not.
 */
#include "appicon.h"

#include <QFile>
#include <QSize>
#include <QString>

namespace mosaica {

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icons/mosaica-%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace mosaica
