#pragma once

#include <string>
#include <string_view>

namespace mosaica {

/**
 * Writes bytes to path as a whole: through a temporary file beside it that replaces the target
 * only once everything is written and flushed. Returns an empty text on success, otherwise the
 * platform's text for what failed; the earlier file is then untouched.
 */
std::string writeFileSafely(const std::string &path, std::string_view bytes);

/** Whether the path can be opened for reading (the existence test before overwriting). */
bool canOpenForReading(const std::string &path);

} // namespace mosaica
