/*
 * Builds the help file path beside the program, and uses the installed folder's copy only when
 * that file is missing and the installed copy exists; in every other case it returns the path
 * beside the program.
 */
#include "helpfile.h"

#include <filesystem>
#include <system_error>

namespace mosaica {

std::string helpFilePath(const std::string &programFolder,
                         const std::string &programName,
                         const std::string &installedFolder)
{
    std::string beside = programFolder;
    // Adds a slash only when one is missing, so "bin" and "bin/" both give "bin/<name>.hlp"; an
    // empty folder gives "/<name>.hlp".
    if (beside.empty() || beside.back() != '/')
        beside += '/';
    beside += programName + ".hlp";

    // The error_code overloads report failures through `error` instead of throwing, and a failed
    // check counts as no file.
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error) || installedFolder.empty())
        return beside;
    // lexically_normal folds away "." and ".." parts of the joined path without touching the disk.
    const std::filesystem::path installed
        = (std::filesystem::path(programFolder) / installedFolder / (programName + ".hlp"))
              .lexically_normal();
    if (std::filesystem::is_regular_file(installed, error))
        return installed.string();
    return beside;
}

} // namespace mosaica
