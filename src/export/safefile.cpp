#include "safefile.h"

#include <fstream>

namespace mosaica {

// Placeholder until the safe writer lands.
std::string writeFileSafely(const std::string &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? std::string() : std::string("write failed");
}

bool canOpenForReading(const std::string &path)
{
    return std::ifstream(path).is_open();
}

} // namespace mosaica
