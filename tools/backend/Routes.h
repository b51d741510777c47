#pragma once

// The paths that the program serves beside the game's, for whoever tries the game against it: the skip of its clock,
// the fault modes set while it runs, and a configuration newer than the game's own.

#include "core/json/JsonTree.h"
#include "tests/support/StandInBackend.h"

#include <filesystem>
#include <string_view>

namespace fizzmere::backend {

/// Not one of the game's endpoints: the game never calls it, and the server listens on loopback only.
constexpr std::string_view skipPath = "/stand-in/skip";

/// Sets the fault mode of a path by {"path": PATH, "fault": MODE}.
void ServeFaults(StandInBackend& backend);

/// The sections of a folder as one document, one version newer than the one that the folder names.
Ref<JsonMap> ConfigurationDocument(const std::filesystem::path& folder);

void ServeConfiguration(StandInBackend& backend, const Ref<JsonMap>& document);

/// Moves the service's clock by {"seconds": N} and answers its new "time".
void ServeSkip(StandInBackend& backend);

} // namespace fizzmere::backend
