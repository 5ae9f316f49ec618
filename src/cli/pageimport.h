#pragma once

#include "model/document.h"

#include <string>

namespace mosaica::cli {

/**
 * Imports the frameset page file into doc, laid out in the designer's window on a 1024 x 768
 * screen, and says the import's report on standard error. The message, program name included,
 * when the page could not be read or the import refused it; then doc holds no design.
 */
[[nodiscard]] std::string importPageFile(Document &doc, const std::string &page);

} // namespace mosaica::cli
