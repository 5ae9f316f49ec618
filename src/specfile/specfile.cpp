#include "specfile.h"

namespace mosaica {

// Placeholders until the spec file format lands.
std::string specFileText(const Document &)
{
    return {};
}

std::string WriteSpecFile(const Document &, const std::string &)
{
    return "not available yet";
}

ReadOutcome readSpecText(Document &, const std::string &)
{
    return ReadOutcome::Invalid;
}

ReadOutcome ReadSpecFile(Document &, const std::string &)
{
    return ReadOutcome::Invalid;
}

} // namespace mosaica
