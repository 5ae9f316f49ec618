#pragma once

#include "model/document.h"

#include <optional>
#include <string>
#include <string_view>

namespace mosaica {

/** The spec file text of the whole design: skeleton, cells, attributes and Borders, CR LF lines. */
std::string specFileText(const Document &doc);

/**
 * Why the design cannot be stored as a spec file (a ";" inside an attribute, which the format
 * cannot carry), or an empty text when it can.
 */
[[nodiscard]] std::string specFileProblem(const Document &doc);

/**
 * Writes the design to path as a whole; returns an empty text or the reason it was not written
 * (the platform's error text, or the problem of specFileProblem). The earlier file then stays.
 */
[[nodiscard]] std::string WriteSpecFile(const Document &doc, const std::string &path);

/** Reading stops silently after this many lines, the most a spec file can need by far. */
inline constexpr int SpecLineGuard = 1000;

/** How reading a spec file ended. */
enum class ReadOutcome {
    Read, ///< the whole design was read
    Invalid, ///< the file could not be opened or does not fit the format
    LineGuard ///< reading stopped after SpecLineGuard lines
};

/**
 * Fills a freshly reset document from the spec file text. Whatever the outcome, the document
 * keeps what was read up to the point where reading stopped. A line longer than any spec file
 * holds (64 KiB), or a NUL byte, makes the file Invalid as soon as it is seen.
 */
[[nodiscard]] ReadOutcome readSpecText(Document &doc, std::string_view bytes);

/** Fills a freshly reset document from an open descriptor (standard input), read as needed. */
[[nodiscard]] ReadOutcome readSpecDescriptor(Document &doc, int fd);

/**
 * Fills a freshly reset document from the file at path: Invalid when it cannot be read or is no
 * regular file (a pipe or a device would keep the reader waiting).
 */
[[nodiscard]] ReadOutcome ReadSpecFile(Document &doc, const std::string &path);

/** A twips value as a spec file writes it: at most seven significant digits, plain decimal. */
std::string specNumberText(float value);

/**
 * A number field of a spec file: blanks around [+-]?(digits[.digits] | .digits), rounded to the
 * nearest float; nothing when the field is not such a number or lies beyond the float range.
 */
[[nodiscard]] std::optional<float> readSpecNumber(std::string_view field);

/** The message for a file that Open cannot read: the path in upper case and the complaint. */
std::string invalidFileMessage(const std::string &path);

/** The message for a file whose reading stopped at the line guard. */
std::string lineGuardMessage(const std::string &path);

} // namespace mosaica
