/*
 * Converts the core's byte strings to and from QString through the locale's 8-bit encoding.
 */
#include "qtstrings.h"

namespace mosaica {

QString toQt(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQt(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace mosaica
