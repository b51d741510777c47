/*
 * Declares the device description that is sent and the device record that is returned, each inside
 * a wrapper struct with one optional member.
 */
#pragma once

#include "cloud/records/Record.h"

// Device registration.

namespace fizzmere::cloud {

struct LocalDeviceInfoDTO
{
    std::optional<std::string> uid;
    std::optional<std::string> type;
    std::optional<std::string> store;
    std::optional<std::string> systemLanguage;
    // A plain bool, so a value nobody set looks the same as push being off.
    bool pushEnabled = false;
    std::optional<std::string> gameThriveId;
};

struct CreateOrUpdateDeviceParameters
{
    std::optional<LocalDeviceInfoDTO> device;
};

struct CloudDeviceDTO
{
    std::optional<std::string> id;
    std::optional<std::string> installId;
    std::optional<std::string> playerId;
    bool pushEnabled = false;
    std::optional<std::string> countryCode;
};

struct CreateOrUpdateDeviceResult
{
    // May be empty, so check it before reading the device's id.
    std::optional<CloudDeviceDTO> device;
};

void RegisterDeviceRecords(TypeModule& module);

} // namespace fizzmere::cloud
