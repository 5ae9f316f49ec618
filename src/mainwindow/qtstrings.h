#pragma once

#include <QString>
#include <string>

namespace mosaica {

/**
 * The core's texts are bytes; the shell shows and reads them through the locale's 8-bit
 * encoding (UTF-8 on a usual Debian system). These two are the only crossings.
 */
QString toQt(const std::string &text);
std::string fromQt(const QString &text);

} // namespace mosaica
