#include "tests/support/StandInSpecialOffers.h"

#include "core/text/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/LoopbackServer.h"

#include <filesystem>

namespace fizzmere::StandInSpecialOffers {

void ServePictures(LoopbackServer& server)
{
    const std::filesystem::path folder = Folders::Installation() / "assets" / "SpecialOffers" / "Pictures";
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    {
        if (entry.path().extension() != ".png")
            continue;
        server.Serve(std::string(picturesPath) + entry.path().filename().string(), Files::ReadBytes(entry.path()));
    }
}

std::string WithServer(std::string scheduleText, const std::string& serverUrl)
{
    return ReplaceAll(scheduleText, "{server}", serverUrl);
}

} // namespace fizzmere::StandInSpecialOffers
