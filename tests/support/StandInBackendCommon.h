#pragma once

// What the sources of the stand-in backend share: the paths that more than one of them serves or checks, and the
// helpers that read the game's calls and make the ids and documents that the service hands out.

#include "core/json/JsonTree.h"

#include <string>
#include <string_view>

namespace fizzmere::StandInBackendCommon {

inline constexpr std::string_view registrationPath = "/devices/v1/create-or-update";
inline constexpr std::string_view patchFolder = "/hotfix";

/// "DeviceRegistration", "Device" or "User"; empty for a path that the service does not have.
std::string_view ModeOf(std::string_view path);

/// Derived, not stored, so that a game keeps working with a backend that has been restarted.
std::string IdOf(std::string_view kind, std::string_view deviceUid);

Ref<JsonMap> MapIn(const JsonMap& parent, std::string_view key);

Ref<JsonMap> NewSettings(const std::string& userId, const JsonMap& halves, int version);

} // namespace fizzmere::StandInBackendCommon
