/*
 * Declares the structs of the client's built-in events, whose members are required and optional
 * parameters. They have no constructors of their own, so a caller fills them field by field or in
 * braces, and a parameter left out holds no value. A new field or struct must also be named in
 * RegisterDefaultEvents, or the type descriptions do not know it.
 */
#pragma once

#include "analytics/client/EventContract.h"

// What the analytics client logs of its own accord.

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::analytics {

// DescribeDevice fills it with designated initialisers, so reordering these fields means
// reordering those too.
struct ClientDeviceEvent
{
    RequiredParam<std::string> model;
    RequiredParam<std::string> device;
    RequiredParam<std::string> deviceName;
    RequiredParam<std::string> deviceType;
    RequiredParam<std::string> deviceModel;
    RequiredParam<std::string> operatingSystem;
    RequiredParam<std::string> operatingSystemVersion;
    RequiredParam<std::string> operatingSystemEngine;
    RequiredParam<std::string> manufacturer;
    RequiredParam<std::string> timezoneOffset;
    RequiredParam<std::string> deviceLanguageCode;
    OptionalParam<bool> adTrackingEnabled;
    OptionalParam<double> availableInternalStorage;
    OptionalParam<double> totalInternalStorage;
    OptionalParam<double> availableExternalStorage;
    OptionalParam<double> totalExternalStorage;
    RequiredParam<std::string> trackingAuthorizationStatus;
    RequiredParam<std::string> store;
    RequiredParam<std::string> installerName;
    OptionalParam<std::string> typeAllocationCode;
};

struct GameStartedEvent
{
    RequiredParam<std::string> packageName;
    RequiredParam<bool> isFirstSession;
    RequiredParam<bool> coldBooted;
    RequiredParam<std::string> packageSignature;
    RequiredParam<std::string> store;
};

// Only the device id is required; the three facts about the last session may stay unassigned.
struct GameStartedUnregisteredDevice
{
    RequiredParam<std::string> deviceId;
    OptionalParam<std::string> lastSessionId;
    OptionalParam<double> lastSessionDuration;
    OptionalParam<int> lastSessionTotalEvents;
};

struct GameCrashedLastSessionEvent
{
    RequiredParam<std::string> crashedSessionId;
};

struct GameEndedEvent
{};

struct NewPlayerEvent
{
    RequiredParam<std::string> store;
};

struct UserIdChangedEvent
{
    RequiredParam<std::string> lastUserId;
};

struct RequiredParamMissing
{
    RequiredParam<std::string> missingEventName;
    RequiredParam<std::string> missingParamName;
    RequiredParam<std::string> missingEventType;
};

// The result holds its own values and no reference to `systemInfo`, which needs to live only for
// the call.
ClientDeviceEvent DescribeDevice(const runtime::ISystemInfo& systemInfo);

void RegisterDefaultEvents(TypeModule& module);

} // namespace fizzmere::analytics
