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

QString toQtLines(const std::string &text)
{
    return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString utf8ToQt(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string qtToUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace mosaica
