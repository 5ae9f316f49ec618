#pragma once

#include "model/document.h"

#include <string>

namespace mosaica {

/** The spec file text of the whole design. */
std::string specFileText(const Document &doc);

/** Writes the design to path; returns an empty text or the platform's error text. */
std::string WriteSpecFile(const Document &doc, const std::string &path);

/** How reading a spec file ended. */
enum class ReadOutcome { Read, Invalid, LineGuard };

/** Fills a freshly reset document from the spec file text. */
ReadOutcome readSpecText(Document &doc, const std::string &bytes);

/** Fills a freshly reset document from the file at path (Invalid when it cannot be opened). */
ReadOutcome ReadSpecFile(Document &doc, const std::string &path);

} // namespace mosaica
