#pragma once

// The program's data folder: one of this process's own, which holds the certificate authority of its run.

#include "engine/storage/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fizzmere::backend {

/// A data folder of this process's own, gone when the process ends by a stop signal. Every run makes a new
/// certificate authority: in a folder that another backend or the game on this machine shares, one run would replace
/// the authority that the games of another still trust, and their every call would fail.
class OwnDataFolder
{
public:
    OwnDataFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "fizzmere-backend-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), pattern);
        folder = pattern;
        Folders::SetData(folder);
    }

    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

    ~OwnDataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

private:
    std::filesystem::path folder;
};

} // namespace fizzmere::backend
