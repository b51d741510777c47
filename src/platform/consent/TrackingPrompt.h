#pragma once

#include "core/object/Object.h"

#include <functional>

// The system's question whether the app may track the player.

namespace fizzmere::platform {

enum class TrackingAuthorizationStatus
{
    NotSupported = -1,
    NotDetermined,
    Restricted,
    Denied,
    Authorized,
};

/// The system's own question whether the app may track the player.
class IAppTrackingAuthorization : public virtual Object
{
public:
    virtual void RequestAppTrackingAuthorization(std::function<void()> completed) = 0;
    virtual TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() const = 0;
};

/// The phone that we stand in for has no such question, so a request never completes.
class AppTrackingAuthorization : public IAppTrackingAuthorization
{
public:
    void RequestAppTrackingAuthorization(std::function<void()>) override {}
    TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() const override
    {
        return TrackingAuthorizationStatus::NotSupported;
    }
};

} // namespace fizzmere::platform
