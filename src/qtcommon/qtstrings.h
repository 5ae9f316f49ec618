#pragma once

#include <QString>
#include <string>

namespace mosaica {

/**
 * The core's texts are bytes; these two show and read them through the locale's 8-bit encoding
 * (UTF-8 on a usual Debian system): file paths and the texts the windows draw.
 */
QString toQt(const std::string &text);
std::string fromQt(const QString &text);

/** A text whose lines end in CR LF, as Qt's widgets take lines: ending in LF. */
QString toQtLines(const std::string &text);

/** The properties dialog's texts, which the core hands over as UTF-8 whatever the locale. */
QString utf8ToQt(const std::string &text);
std::string qtToUtf8(const QString &text);

} // namespace mosaica
