/*
 * Works out the game's folders as paths. Data() is the root under which the kept and the cached
 * folders are created on request, while the installation folder comes from the running program's
 * own path.
 */
#include "engine/storage/Folders.h"

#include "core/Error.h"
#include "engine/storage/Files.h"

#include <cstdlib>

namespace fizzmere::Folders {
namespace {

std::filesystem::path chosenData;

std::filesystem::path UsersDataHome()
{
    // A relative path counts as unset, and HOME is tried next.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        return home;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share";
    throw Error(ErrorKind::Io, "There is no data folder: neither XDG_DATA_HOME nor HOME is set");
}

std::filesystem::path Ensured(std::filesystem::path folder)
{
    Files::CreateFolder(folder);
    return folder;
}

} // namespace

std::filesystem::path Data()
{
    return chosenData.empty() ? UsersDataHome() / "fizzmere" : chosenData;
}

void SetData(const std::filesystem::path& folder)
{
    // Made absolute now, so a later change of working directory does not move it.
    chosenData = std::filesystem::absolute(folder);
}

std::filesystem::path Persistent()
{
    return Ensured(Data() / "files");
}

std::filesystem::path Cache()
{
    return Ensured(Data() / "cache");
}

std::filesystem::path Installation()
{
    // "/opt/game/bin/run" gives "/opt/game".
    static const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return folder;
}

} // namespace fizzmere::Folders
