#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace mosaica::testing {

/**
 * A fresh folder under the system's temporary folder, removed with everything in it when the
 * object goes. A fixture derives from it to write files with path(name).
 */
class TempFolder
{
public:
    explicit TempFolder(const std::string &prefix = "mosaica")
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        m_folder = pattern;
    }

    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &folder() const { return m_folder; }

    /** The full path of `name` inside the folder. */
    std::string path(const std::string &name) const { return (m_folder / name).string(); }

    /** The names in the folder itself, sorted. */
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    /** A file's bytes, or nothing when it cannot be opened. */
    static std::optional<std::string> read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open())
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /** Creates or replaces a file with exactly these bytes. */
    static void put(const std::string &file, const std::string &bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_folder;
};

/** Points the system's temporary folder somewhere else while it lives. */
class TemporaryFolderSetting
{
public:
    explicit TemporaryFolderSetting(const std::string &folder)
    {
        if (const char *old = std::getenv("TMPDIR"))
            m_old = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSetting()
    {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TemporaryFolderSetting(const TemporaryFolderSetting &) = delete;
    TemporaryFolderSetting &operator=(const TemporaryFolderSetting &) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace mosaica::testing
