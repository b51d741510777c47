/*
 * Answers two separate questions: whether the phone's manufacturer names Sony, worked out afresh
 * on each call, and whether the package carries a marker file with text in it, found once by a
 * routine that the constructor starts. That routine polls a PackagedFileLoad, which opens the file
 * through the resource library. Error and Text of the load carry a result only after its IsDone
 * has returned true.
 */
#include "device/partner/XperiaGamesClubManager.h"

#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/BundleDownload.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/system_info/SystemInfoHelper.h"

namespace fizzmere::device::partner {

XperiaGamesClubManager::XperiaGamesClubManager()
{
    FiberCtrl::Pool().Run(UpdateIsXperiaGamesClubBuild());
}

XperiaGamesClubManager::~XperiaGamesClubManager() = default;

bool XperiaGamesClubManager::IsSonyManufacturer(const std::optional<std::string>& manufacturer)
{
    // Matches any part of the name in any letter case, so "Sony Mobile" passes; a missing name
    // gives false.
    return manufacturer && ToLower(*manufacturer).find("sony") != std::string::npos;
}

bool XperiaGamesClubManager::IsSonyDevice() const
{
    const std::string manufacturer = runtime::SystemInfoHelper::Manufacturer();
    return IsSonyManufacturer(manufacturer.empty() ? std::nullopt : std::optional(manufacturer));
}

Routine XperiaGamesClubManager::UpdateIsXperiaGamesClubBuild()
{
    const auto load = New<PackagedFileLoad>(BundleDownload::PackagedUrl(BuildMarker));
    // The polling drives the load, because IsDone itself does the reading.
    while (!load->IsDone())
        co_yield NextFrame;
    if (load->Error().empty() && !load->Text().empty())
        isXperiaGamesClubBuild = true;
}

PackagedFileLoad::PackagedFileLoad(std::string url) : url(std::move(url)), readyFrame(Time::FrameCount() + 1) {}

bool PackagedFileLoad::IsDone() const
{
    // A load made in frame 10 is ready from frame 11 on.
    if (Time::FrameCount() < readyFrame)
        return false;
    if (isRead)
        return true;
    isRead = true;
    const std::string package = BundleDownload::PackagedUrl("");
    // An address outside the package leaves the name empty and ends in the same error as a missing
    // file.
    const std::string name = url.starts_with(package) ? url.substr(package.size()) : "";
    const std::optional<AssetFile> file =
        name.empty() ? std::nullopt : Resources::Library().Open(name, std::string_view{});
    if (file)
        text = file->Content();
    else
        error = "The game's package has no file '" + name + "'";
    return true;
}

void RegisterPartnerTypes(TypeModule& module)
{
    module.Add<XperiaGamesClubManager>("XperiaGamesClubManager");
}

} // namespace fizzmere::device::partner
