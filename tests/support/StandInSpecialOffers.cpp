/*
 * Reads the PNG files in one folder of the installation into memory, paired with the paths that
 * serve them, and fills the server's address into a schedule's text so that its picture links lead
 * there.
 */
#include "tests/support/StandInSpecialOffers.h"

#include "core/text/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <filesystem>

namespace fizzmere::StandInSpecialOffers {

std::vector<std::pair<std::string, std::string>> Pictures()
{
    const std::filesystem::path folder = Folders::Installation() / "assets" / "SpecialOffers" / "Pictures";
    std::vector<std::pair<std::string, std::string>> pictures;
    std::error_code missing;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    {
        if (entry.path().extension() != ".png")
            continue;
        pictures.emplace_back(std::string(picturesPath) + entry.path().filename().string(),
                              Files::ReadBytes(entry.path()));
    }
    return pictures;
}

std::string WithServer(std::string scheduleText, const std::string& serverUrl)
{
    return ReplaceAll(scheduleText, "{server}", serverUrl);
}

} // namespace fizzmere::StandInSpecialOffers
