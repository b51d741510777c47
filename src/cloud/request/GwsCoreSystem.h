#pragma once

#include <string>

// Sets up the client of the game web service at boot.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::cloud {

struct GwsCoreSetupData
{
    /// Without one, every request fails at once.
    std::string cloudUrl;
    std::string sharedGameSecret;
    int defaultRequestTimeoutInSeconds = 0;
    int interactiveRequestTimeoutInSeconds = 0;
};

/// The client of the game web service.
foundation::SystemBuilder VelmoraGwsCoreSystemBuilder();

void RegisterRequestTypes(TypeModule& module);

} // namespace fizzmere::cloud
