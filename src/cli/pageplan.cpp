/*
 * Plans the batch form's targets. The constructor collects the file identity of every design
 * given, sorted for binary search. It also links each design to the first earlier design with the
 * same stem. entry() reads those links. A later design of a stem is repeated when it is the same
 * file, and refused otherwise. A first design is refused when its target is one of the given
 * designs. targetOf builds DIR/stem plus the product's extension.
 */
#include "pageplan.h"

#include "product.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace mosaica::cli {

namespace fs = std::filesystem;

bool makeOutFolder(const std::string &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    // The is_directory check also fails a call that reports no error yet leaves no folder at the
    // path.
    if (error || !fs::is_directory(folder)) {
        complain(folder + ": " + (error ? error.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

namespace {

// The NAME of a design's product: its file name without the extension, as std::filesystem cuts
// it, but without a copy.
std::string_view stemOf(std::string_view path)
{
    // Examples: "a/b.c.spc" gives "b.c", ".hidden" gives ".hidden" because its dot is at 0, and
    // "x" gives "x".
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name == "." || name == "..")
        return name;
    const auto dot = name.rfind('.');
    return dot == 0 || dot == std::string_view::npos ? name : name.substr(0, dot);
}

} // namespace

PagePlan::PagePlan(const ExportOptions &options)
    : m_options(options)
    , m_earlier(options.files.size(), First)
{
    for (const auto &file : options.files)
        if (const auto identity = fileIdentity(std::string(file)))
            m_designs.push_back(*identity);
    std::sort(m_designs.begin(), m_designs.end());
    // The designs by NAME, in the order given within one NAME: each but the first has an earlier.
    std::vector<std::uint32_t> byName(options.files.size());
    for (std::uint32_t i = 0; i < byName.size(); ++i)
        byName[i] = i;
    // The sort is stable, so within one stem the designs keep the order they were given in.
    std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return stemOf(options.files[a]) < stemOf(options.files[b]);
    });
    for (std::size_t k = 1; k < byName.size(); ++k) {
        const std::uint32_t previous = byName[k - 1];
        if (stemOf(options.files[byName[k]]) == stemOf(options.files[previous]))
            m_earlier[byName[k]] = m_earlier[previous] == First ? previous : m_earlier[previous];
    }
}

std::string PagePlan::targetOf(std::size_t i) const
{
    return (fs::path(m_options.outDir) / std::string(stemOf(m_options.files[i]))).string()
        + std::string(extensionOf(m_options.product));
}

// Two names of one design: one file, or one path when there is no file to compare.
bool PagePlan::isSameDesign(std::size_t a, std::size_t b) const
{
    const auto first = fileIdentity(std::string(m_options.files[a]));
    const auto second = fileIdentity(std::string(m_options.files[b]));
    // When only one of the two has an identity, the optionals differ and the designs count as
    // different.
    if (first || second)
        return first == second;
    return fs::path(m_options.files[a]).lexically_normal()
        == fs::path(m_options.files[b]).lexically_normal();
}

PagePlan::Entry PagePlan::entry(std::size_t i) const
{
    Entry entry;
    entry.target = targetOf(i);
    const std::string design(m_options.files[i]);
    if (const std::uint32_t earlier = m_earlier[i]; earlier != First) {
        if (isSameDesign(earlier, i))
            entry.repeated = true;
        else
            entry.refusal = withProgramName(design + ": " + entry.target + " is the page of "
                                            + std::string(m_options.files[earlier]) + " already");
    } else if (const auto target = fileIdentity(entry.target);
               target && std::binary_search(m_designs.begin(), m_designs.end(), *target)) {
        entry.refusal = withProgramName(entry.target + ": is a spec file given, not replaced");
    }
    return entry;
}

} // namespace mosaica::cli
