#include "pageplan.h"

#include "product.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace mosaica::cli {

namespace fs = std::filesystem;

bool makeOutFolder(const std::string &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        complain(folder + ": " + (error ? error.message() : std::string("not a folder")));
        return false;
    }
    return true;
}

PagePlan::PagePlan(const ExportOptions &options)
    : m_options(options)
    , m_earlier(options.files.size(), First)
{
    m_identities.reserve(options.files.size());
    for (const auto &file : options.files)
        m_identities.push_back(fileIdentity(file));
    for (const auto &identity : m_identities)
        if (identity)
            m_designs.push_back(*identity);
    std::sort(m_designs.begin(), m_designs.end());
    std::unordered_map<std::string, std::size_t> firstOfTarget;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const auto [first, isNew] = firstOfTarget.emplace(targetOf(i), i);
        if (!isNew)
            m_earlier[i] = first->second;
    }
}

std::string PagePlan::targetOf(std::size_t i) const
{
    return (fs::path(m_options.outDir) / fs::path(m_options.files[i]).stem()).string()
        + std::string(extensionOf(m_options.product));
}

// Two names of one design: one file, or one path when there is no file to compare.
bool PagePlan::isSameDesign(std::size_t a, std::size_t b) const
{
    if (m_identities[a] || m_identities[b])
        return m_identities[a] == m_identities[b];
    return fs::path(m_options.files[a]).lexically_normal()
        == fs::path(m_options.files[b]).lexically_normal();
}

PagePlan::Entry PagePlan::entry(std::size_t i) const
{
    Entry entry;
    entry.target = targetOf(i);
    const std::string &design = m_options.files[i];
    if (const std::size_t earlier = m_earlier[i]; earlier != First) {
        if (isSameDesign(earlier, i))
            entry.repeated = true;
        else
            entry.refusal = withProgramName(design + ": " + entry.target + " is the page of "
                                            + m_options.files[earlier] + " already");
    } else if (const auto target = fileIdentity(entry.target);
               target && std::binary_search(m_designs.begin(), m_designs.end(), *target)) {
        entry.refusal = withProgramName(entry.target + ": is a spec file given, not replaced");
    }
    return entry;
}

} // namespace mosaica::cli
