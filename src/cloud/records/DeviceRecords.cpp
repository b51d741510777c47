/*
 * Ties the device records to their JSON keys for one exchange: a local description goes out
 * wrapped in a "device" object, and the backend's own record of the device comes back under the
 * same key.
 */
#include "cloud/records/DeviceRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterDeviceRecords(TypeModule& module)
{
    // Every key here equals its member's name; the language and push state are part of what is
    // sent.
    AddRecord<LocalDeviceInfoDTO>(module, "LocalDeviceInfoDTO")
        .Json("uid", &LocalDeviceInfoDTO::uid)
        .Json("type", &LocalDeviceInfoDTO::type)
        .Json("store", &LocalDeviceInfoDTO::store)
        .Json("systemLanguage", &LocalDeviceInfoDTO::systemLanguage)
        .Json("pushEnabled", &LocalDeviceInfoDTO::pushEnabled)
        .Json("gameThriveId", &LocalDeviceInfoDTO::gameThriveId);
    AddRecord<CreateOrUpdateDeviceParameters>(module, "CreateOrUpdateDeviceParameters")
        .Json("device", &CreateOrUpdateDeviceParameters::device);
    // A different shape from the local record although both sit under "device": this one has
    // "_id", "installId" and "playerId" in place of "uid", and only "pushEnabled" is common to
    // both.
    AddRecord<CloudDeviceDTO>(module, "CloudDeviceDTO")
        .Json("_id", &CloudDeviceDTO::id)
        .Json("installId", &CloudDeviceDTO::installId)
        .Json("playerId", &CloudDeviceDTO::playerId)
        .Json("pushEnabled", &CloudDeviceDTO::pushEnabled)
        .Json("countryCode", &CloudDeviceDTO::countryCode);
    AddRecord<CreateOrUpdateDeviceResult>(module, "CreateOrUpdateDeviceResult")
        .Json("device", &CreateOrUpdateDeviceResult::device);
}

} // namespace fizzmere::cloud
