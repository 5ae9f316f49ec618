#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace mosaica {

/**
 * Bytes of the document as a person reads them: valid UTF-8 as UTF-8, anything else as
 * Windows-1252 (shownText). Every window shows a design's texts through this one crossing, so a
 * frame name reads the same in the dialog, the preview, the caption and to a screen reader.
 */
QString toQt(std::string_view bytes);

/** The same for a text whose lines end in CR LF, as Qt's widgets take lines: ending in LF. */
QString toQtLines(std::string_view bytes);

/** Text the user typed, as the document stores an edit: UTF-8. */
std::string fromQt(const QString &text);

/**
 * A file path handed between Qt and the system, in QFile's local 8-bit file names, so that it
 * names the same file on both sides. A path shown inside a text crosses as the bytes it is.
 */
QString pathToQt(const std::string &path);
std::string pathFromQt(const QString &path);

} // namespace mosaica
