#pragma once

#include "model/document.h"

#include <string>

namespace mosaica {

/** Turns the layout into the HTML frames document and leaves it in htmlText. */
void BuildHtmlDocument(Document &doc);

/** Pass 1: copies the skeleton into workSkeleton and writes the sizes fixed in pixels. */
void ApplyFixedSizes(Document &doc);

/** The COLS ("C") or ROWS ("R") value of the frameset with the given code. */
std::string FramesetSizes(const Document &doc, const std::string &code, char kind);

/** The complete FRAME tag of cell i. */
std::string BuildFrameTag(const Document &doc, int i);

} // namespace mosaica
