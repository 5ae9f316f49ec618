/*
 * Converts text between the document's bytes and QString: shown text goes through shownText and
 * then UTF-8, edits come back as UTF-8, and file paths cross through QFile's local 8-bit encoding.
 */
#include "qtstrings.h"

#include "text/encoding.h"

#include <QFile>

namespace mosaica {

QString toQt(std::string_view bytes)
{
    const std::string shown = shownText(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

QString toQtLines(std::string_view bytes)
{
    return toQt(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string fromQt(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString pathToQt(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathFromQt(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace mosaica
