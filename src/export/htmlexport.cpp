#include "htmlexport.h"

namespace mosaica {

// Placeholder until the generator lands.
void BuildHtmlDocument(Document &doc)
{
    doc.htmlText.clear();
}

void ApplyFixedSizes(Document &doc)
{
    doc.workSkeleton = doc.framesetSkeleton;
}

std::string FramesetSizes(const Document &, const std::string &, char)
{
    return "50%,*";
}

std::string BuildFrameTag(const Document &, int)
{
    return {};
}

} // namespace mosaica
