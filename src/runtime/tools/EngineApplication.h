#pragma once

#include "core/object/Ref.h"
#include "platform/device/Device.h"

#include <string>

// Lets the game close itself.

namespace fizzmere::runtime {

class IEngineApplication : public virtual Object
{
public:
    /// The game closes after this frame.
    virtual void Quit() = 0;
    virtual std::string GetEngineVersion() const = 0;
    virtual platform::NetworkReachability GetInternetReachability() const = 0;
};

class EngineApplication : public IEngineApplication
{
public:
    void Quit() override;
    std::string GetEngineVersion() const override;
    platform::NetworkReachability GetInternetReachability() const override;
};

} // namespace fizzmere::runtime
