#include "runtime/tools/EngineApplication.h"

#include "engine/Engine.h"

namespace fizzmere::runtime {

void EngineApplication::Quit()
{
    Engine::Quit();
}

std::string EngineApplication::GetEngineVersion() const
{
    // The engine is built and released with the game.
    return platform::Device::Profile().versionName;
}

platform::NetworkReachability EngineApplication::GetInternetReachability() const
{
    return platform::Device::Profile().reachability;
}

} // namespace fizzmere::runtime
