#pragma once

#include "exportoptions.h"
#include "files/fileoperations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mosaica::cli {

/** Makes the out folder when it is not there; false, said on standard error, when it cannot. */
[[nodiscard]] bool makeOutFolder(const std::string &folder);

/**
 * Where the products of many designs go in the out folder, DIR/NAME.htm (.json, .txt), and which
 * of them may be written: a design named twice, by any names of one file, is written once; a
 * second design of the same NAME, and a product that would replace one of the designs given, are
 * refused. Keeps a few bytes per design, not its product nor its target's name.
 */
class PagePlan
{
public:
    explicit PagePlan(const ExportOptions &options);

    /** What becomes of design i. */
    struct Entry
    {
        std::string target; ///< where its product goes
        bool repeated = false; ///< the design was named before: nothing more to do
        std::string refusal; ///< non-empty: not written, with this line on standard error
    };
    [[nodiscard]] Entry entry(std::size_t i) const;

private:
    [[nodiscard]] std::string targetOf(std::size_t i) const;
    [[nodiscard]] bool isSameDesign(std::size_t a, std::size_t b) const;

    static constexpr std::uint32_t First = UINT32_MAX;

    const ExportOptions &m_options;
    std::vector<FileIdentity> m_designs; ///< sorted
    std::vector<std::uint32_t> m_earlier; ///< the first design of the same NAME, or First
};

} // namespace mosaica::cli
