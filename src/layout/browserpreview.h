#pragma once

#include "layout/framelayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace mosaica {

/**
 * The relative file path a frame's SRC names, percent escapes decoded, or nothing when the SRC
 * is no plain relative file path (a URL with a scheme, an absolute path, one that climbs out
 * with "..", or an empty one). A query or fragment is left off.
 */
std::optional<std::string> localSourcePath(std::string_view src);

/** A small page that stands in for a frame's missing source: its NAME, SRC and live size. */
std::string placeholderPage(const FrameRect &frame);

/** A file:// URL for an absolute path, with everything but unreserved characters escaped. */
std::string fileUrl(const std::string &path);

} // namespace mosaica
