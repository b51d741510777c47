/*
 * Keeps the app version that the backend asks for both in memory and in a signed local record, so
 * that a block outlasts a restart. An Incompatible answer sets it through UpdateState, and a new
 * enough app or a logout clears it through Require. Both change the record and the status before
 * they raise the event, so subscribers find the new state already in place.
 */
#include "player_state/sync/CompatibilityHandler.h"

#include "cloud/request/CloudResponse.h"
#include "core/types/TypeRegistry.h"
#include "device/device_utils/VersionName.h"
#include "player_state/sync/IUserSettingsProvider.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::player_state {

namespace {

struct CompatabilityData
{
    std::optional<std::string> minCompatibleVersion;
};

auto CompatabilityStore()
{
    return runtime::SignedRecord<CompatabilityData>("UserSettings", "CompatibilityStore");
}

} // namespace

CompatibilityHandler::CompatibilityHandler(Ref<IUserSettingsProvider> provider)
    : provider(std::move(provider)), status{CompatabilityStore()->Load().minCompatibleVersion}
{}

void CompatibilityHandler::UpdateState(const cloud::ICloudResponse& response)
{
    // Once a block is in place, further Incompatible answers change nothing: the first required
    // version stays, and no second notice is asked for from here.
    if (response.GetReturnCode() != cloud::ReturnCode::Incompatible || !status.IsSynchronizationEnabled())
        return;

    std::optional<std::string> version;
    if (const Ref<JsonMap> body = ParseJsonMap(response.Body()))
        if (const auto* text = body->Get("minCompatibleVersion").TryGet<std::string>())
            version = *text;
    CompatabilityStore()->Save({version});
    status = {version};
    provider->ShowIncompatibilityInfo(version);
    CompatibilityStatusUpdated.Raise(status);
}

void CompatibilityHandler::CheckApplicationVersion(const std::string& versionName)
{
    // Past this check the required version is set, which the dereference below relies on.
    if (status.IsSynchronizationEnabled())
        return;
    // An equal version is enough: when 2.1.0 is required, 2.1.0 lifts the block.
    if (device::VersionName(versionName).IsGreaterThanOrEquals(device::VersionName(*status.requiredApplicationVersion)))
        Require(std::nullopt);
    else
        provider->ShowIncompatibilityInfo(status.requiredApplicationVersion);
}

void CompatibilityHandler::Require(std::optional<std::string> version)
{
    CompatabilityStore()->Save({version});
    status = {std::move(version)};
    CompatibilityStatusUpdated.Raise(status);
}

void CompatibilityHandler::RegisterTypes(TypeModule& module)
{
    // The JSON key belongs to records already on devices; under another key a saved block would
    // not be found.
    module.Add<CompatabilityData>("VelmoraModules.UserSettings.CompatabilityData")
        .Json("minCompatibleVersion", &CompatabilityData::minCompatibleVersion);
}

} // namespace fizzmere::player_state
